// Matching one candidate text: case, whole words and the "*" wildcard.

#include "requirements/picker/wordsearch.h"

#include <gtest/gtest.h>

namespace vlrequirementgui::picker {
namespace {

struct WordSearchCase {
    const char* candidate;
    const char* search;
    SearchOptions options;
    bool found;
};

class WordSearch : public ::testing::TestWithParam<WordSearchCase> {};

TEST_P(WordSearch, Matches) {
    const WordSearchCase& c = GetParam();
    EXPECT_EQ(wordSearch(QString::fromUtf8(c.candidate), QString::fromUtf8(c.search), c.options), c.found)
        << c.candidate << " / " << c.search;
}

constexpr SearchOptions kPlain{};
constexpr SearchOptions kCase{true, false, false};
constexpr SearchOptions kWords{false, true, false};
constexpr SearchOptions kWild{false, false, true};
constexpr SearchOptions kWildWords{false, true, true};

INSTANTIATE_TEST_SUITE_P(, WordSearch, ::testing::Values(
    // Case.
    WordSearchCase{"SR1: LOGIN page", "login", kPlain, true},
    WordSearchCase{"SR1: LOGIN page", "login", kCase, false},
    WordSearchCase{"SR1: login page", "login", kCase, true},
    // Whole words: start or space before, space or end after.
    WordSearchCase{"login page", "login", kWords, true},
    WordSearchCase{"the login", "login", kWords, true},
    WordSearchCase{"the login page", "login", kWords, true},
    WordSearchCase{"the logins page", "login", kWords, false},
    WordSearchCase{"relogin page", "login", kWords, false},
    WordSearchCase{"a1login", "login", kWords, false},
    WordSearchCase{"the\tlogin page", "login", kWords, false},
    WordSearchCase{"the login\npage", "login", kWords, false},
    WordSearchCase{"the login, page", "login", kWords, false},
    // A later occurrence still counts.
    WordSearchCase{"logins and login", "login", kWords, true},
    // Wildcard: "*" is any run; the rest is literal.
    WordSearchCase{"xx ABC yy", "A*C", kWild, true},
    WordSearchCase{"xx AC yy", "A*C", kWild, true},
    WordSearchCase{"xx ABBC yy", "A*C", kWild, true},
    WordSearchCase{"xx AB yy", "A*C", kWild, false},
    WordSearchCase{"what? no", "t?", kWild, true},
    WordSearchCase{"tx", "t?", kWild, false},
    WordSearchCase{"item #1", "#1", kWild, true},
    WordSearchCase{"item 21", "#1", kWild, false},
    WordSearchCase{"a [b] c", "[b", kWild, true},
    WordSearchCase{"a b c", "[b", kWild, false},
    // With the wildcard the whole-words setting has no effect.
    WordSearchCase{"relogins", "login", kWildWords, true}));

}  // namespace
}  // namespace vlrequirementgui::picker
