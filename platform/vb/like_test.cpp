/*
 * Checks like() with a table of text, pattern and expected result, and then two things that the
 * table does not cover: malformed patterns raise error 93, and a pattern with many stars still
 * finishes quickly.
 */
#include "vb/like.h"

#include "com/error.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct LikeCase {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
};

class LikeTable : public testing::TestWithParam<LikeCase> {};

TEST_P(LikeTable, MatchesAsTheRunTime) {
    // Text and pattern are added to the failure message below, since the comparison alone would
    // show just two Booleans.
    const LikeCase& c = GetParam();
    EXPECT_EQ(vb::like(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern)), c.matches)
        << QString::fromUtf16(c.text).toStdString() << " Like " << QString::fromUtf16(c.pattern).toStdString();
}

// The rows are grouped by pattern element, and most groups pair matches with near misses. "abcabd"
// with "*abd" needs a retry after a partial match.
INSTANTIATE_TEST_SUITE_P(Patterns, LikeTable, testing::Values(
    // "?" exactly one character
    LikeCase{u"abc", u"a?c", true}, LikeCase{u"ac", u"a?c", false}, LikeCase{u"", u"?", false},
    // "*" any run, also empty, anywhere
    LikeCase{u"", u"*", true}, LikeCase{u"abc", u"a*", true}, LikeCase{u"abc", u"*c", true},
    LikeCase{u"abc", u"a*b*c", true}, LikeCase{u"abc", u"a*d", false}, LikeCase{u"aXbXc", u"*X*X*", true},
    LikeCase{u"abcabd", u"*abd", true}, LikeCase{u"ab", u"a**b", true},
    // "#" one digit
    LikeCase{u"a1", u"a#", true}, LikeCase{u"ab", u"a#", false}, LikeCase{u"12", u"##", true},
    LikeCase{u"1", u"##", false},
    // lists and ranges
    LikeCase{u"b", u"[abc]", true}, LikeCase{u"d", u"[abc]", false}, LikeCase{u"m", u"[a-z]", true},
    LikeCase{u"M", u"[a-z]", false}, LikeCase{u"5", u"[0-46-9]", false}, LikeCase{u"7", u"[0-46-9]", true},
    LikeCase{u"d", u"[!abc]", true}, LikeCase{u"a", u"[!abc]", false}, LikeCase{u"-", u"[a-]", true},
    LikeCase{u"-", u"[-a]", true}, LikeCase{u"!", u"[a!]", true},
    // special characters taken literally inside brackets
    LikeCase{u"[", u"[[]", true}, LikeCase{u"a*b", u"a[*]b", true}, LikeCase{u"axb", u"a[*]b", false},
    LikeCase{u"?", u"[?]", true}, LikeCase{u"#", u"[#]", true}, LikeCase{u"]", u"]", true},
    // an empty list is a zero-length string
    LikeCase{u"ab", u"a[]b", true},
    // binary comparison: case matters
    LikeCase{u"ABC", u"abc", false}, LikeCase{u"ABC", u"A?C", true}, LikeCase{u"a", u"[A-Z]", false},
    // whole-text match
    LikeCase{u"abcd", u"abc", false}, LikeCase{u"", u"", true}, LikeCase{u"a", u"", false}));

TEST(Like, MalformedPatternRaises93) {
    // Two unclosed lists and a descending range. In "a[" the text "a" already fits the first
    // token, so the error shows that the whole pattern is checked before matching.
    for (const char16_t* pattern : {u"[abc", u"a[", u"[z-a]"}) {
        try {
            vb::like(QStringLiteral("a"), QString::fromUtf16(pattern));
            // Records the failure and lets the loop go on; FAIL() would return and leave the other
            // patterns untried.
            ADD_FAILURE() << "no error for " << QString::fromUtf16(pattern).toStdString();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), 93);
        }
    }
}

TEST(Like, ManyStarsStayFast) {
    // Exponential backtracking would never finish on this.
    const QString text = QString(5000, u'a');
    // The first 39 stars stay empty, each followed by one "a". The final "b" is not in the text,
    // so the last star is pushed along to the end, about 5000 short steps.
    const QString pattern = QStringLiteral("*a").repeated(40) + QStringLiteral("b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(vb::like(text, pattern));
    // The limit is generous for a slow machine, yet out of reach for a matcher that retries every
    // star.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
