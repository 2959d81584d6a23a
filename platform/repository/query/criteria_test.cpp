// Query texts nested deeper than the parsers descend: refused with the query-text error.
#include "repository/model/discussioncriteria.h"
#include "repository/query/criterialexer.h"
#include "repository/query/queryerrors.h"
#include "repository/query/queryparser.h"
#include "repository/query/queryschema.h"

#include "com/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace repository {
namespace {

// One row of the test table: `text` builds a query nested exactly `depth` levels deep, and `parse`
// hands it to the parser that has to accept or refuse it.
struct NestedText {
    const char* name;
    std::function<QString(int depth)> text;
    std::function<void(const QString&)> parse;
};

TEST(CriteriaNestingTest, DeepTextsRaiseTheQueryTextErrorAndTextsAtTheLimitParse) {
    // The condition "-1 = 1" names no project element, so an empty schema is enough and nesting is
    // the only possible reason for a refusal.
    const auto requirement = [](const QString& text) { parseQueryText(text, QueryForm::Stored, QuerySchema{}, QStringLiteral("test")); };
    const auto discussion = [](const QString& text) { DiscussionCriteria::parse(text); };
    const NestedText cases[] = {
        {"requirement parentheses",
         [](int depth) {
             // The parenthesis of Criteria itself counts as the first level, so only depth - 1
             // pairs are added: 99 for a depth of 100.
             return QStringLiteral("Requirement.Criteria(") + QString(depth - 1, u'(') + QStringLiteral("-1 = 1") +
                    QString(depth - 1, u')') + u')';
         },
         requirement},
        {"requirement NOTs",
         [](int depth) { return QStringLiteral("Requirement.Criteria(") + QStringLiteral("NOT ").repeated(depth - 1) + QStringLiteral("-1 = 1)"); },
         requirement},
        {"discussion NOTs",
         [](int depth) {
             return QStringLiteral("discussion.criteria(") + QStringLiteral("NOT ").repeated(depth - 1) + QStringLiteral("\"status\" = 1)");
         },
         discussion},
    };
    for (const NestedText& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.parse(c.text(CriteriaCursor::kMaxNesting)));
        // 101 is the first depth beyond the limit. 100000 shows that the parser stops at the limit
        // instead of descending through the whole text, which could exhaust the stack.
        for (const int depth : {CriteriaCursor::kMaxNesting + 1, 100000}) {
            try {
                c.parse(c.text(depth));
                ADD_FAILURE() << "a text nested " << depth << " deep parsed";
            } catch (const com::Error& e) {
                EXPECT_EQ(e.number(), kQueryTextInvalid);
                EXPECT_TRUE(e.description().contains(QStringLiteral("nest deeper"))) << e.description().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace repository
