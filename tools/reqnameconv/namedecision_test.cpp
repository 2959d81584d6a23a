/*
 * Checks NameDecision alone, without a database. One table holds the cases that must be settled
 * without a question; the other runs each of the four answers through three successive calls on
 * one object.
 */
#include "namedecision.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;
using reqnameconv::NameAnswer;
using reqnameconv::NameDecision;

namespace {

TEST(NameDecision, NamesFromValues) {
    // v129 starts with v128, so cutting it gives exactly v128. The two lengths sit on either side
    // of the limit, and the last case uses both to show that an equal cut name is neither updated
    // nor reported as truncated.
    const QString v128(128, u'x');
    const QString v129 = v128 + u'y';
    const struct {
        const char* name;
        QString current;
        QString value;
        bool update;
        QString newName;
        bool truncated;
    } cases[] = {
        {"empty name, value", {}, u"Pump"_s, true, u"Pump"_s, false},
        {"empty name, empty value", {}, {}, false, {}, false},
        {"set name, empty value", u"Kept"_s, {}, false, {}, false},
        {"equal name", u"Pump"_s, u"Pump"_s, false, u"Pump"_s, false},
        {"128 characters", {}, v128, true, v128, false},
        {"129 characters", {}, v129, true, v128, true},
        {"cut value equal to the name", v128, v129, false, v128, false},
    };
    for (const auto& c : cases) {
        int asked = 0;
        // A new object per case keeps a remembered answer from reaching the next one. The callback
        // only has to count, since no case may ask.
        NameDecision decision([&](const QString&, const QString&) { ++asked; return NameAnswer::No; });
        const auto outcome = decision.decide(c.current, c.value);
        EXPECT_EQ(outcome.update, c.update) << c.name;
        EXPECT_EQ(outcome.name, c.newName) << c.name;
        EXPECT_EQ(outcome.truncated, c.truncated) << c.name;
        EXPECT_EQ(asked, 0) << c.name;
    }
}

TEST(NameDecision, EachAnswerAndItsReach) {
    // askedForThree is the number of questions over three calls: 3 when the answer holds once, 1
    // when it holds for all. laterUpdate is the result of the third call.
    const struct {
        NameAnswer first;
        bool firstUpdate;
        int askedForThree;
        bool laterUpdate;
    } cases[] = {
        {NameAnswer::Yes, true, 3, true},
        {NameAnswer::No, false, 3, true},
        {NameAnswer::YesToAll, true, 1, true},
        {NameAnswer::NoToAll, false, 1, false},
    };
    for (const auto& c : cases) {
        // The waiting Yes answers expose a forgotten No to all: a second question would take one
        // and turn the later result to true.
        std::deque<NameAnswer> answers{c.first, NameAnswer::Yes, NameAnswer::Yes};
        int asked = 0;
        NameDecision decision([&](const QString& current, const QString& value) {
            EXPECT_EQ(current, u"Old"_s);
            EXPECT_EQ(value, u"New"_s);
            ++asked;
            const NameAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        EXPECT_EQ(decision.decide(u"Old"_s, u"New"_s).update, c.firstUpdate) << int(c.first);
        // Only uses up the second answer; the third call is the one compared.
        decision.decide(u"Old"_s, u"New"_s);
        EXPECT_EQ(decision.decide(u"Old"_s, u"New"_s).update, c.laterUpdate) << int(c.first);
        EXPECT_EQ(asked, c.askedForThree) << int(c.first);
    }
}

}  // namespace
