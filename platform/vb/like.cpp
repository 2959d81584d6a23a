/*
 * Matches a text against a Like pattern in two steps: compile() turns the pattern into tokens,
 * with parseList() reading the brackets, and like() walks the tokens and the text side by side.
 * Errors in the pattern are raised while compiling, before the text is looked at, so they do not
 * depend on whether the text would have matched.
 */
#include "vb/like.h"

#include "vb/constants.h"
#include "vb/raise_p.h"

#include <utility>
#include <vector>

namespace vb {
namespace {

struct Token {
    enum Kind { Literal, AnyChar, Digit, List, Star } kind;
    QChar literal;
    bool negated = false;
    std::vector<std::pair<char16_t, char16_t>> ranges;  // inclusive

    bool matches(QChar c) const {
        switch (kind) {
        case Literal: return c == literal;
        case AnyChar: return true;
        case Digit: return c >= u'0' && c <= u'9';
        case List: {
            bool inList = false;
            for (const auto& [low, high] : ranges)
                if (c.unicode() >= low && c.unicode() <= high) {
                    inList = true;
                    break;
                }
            return inList != negated;
        }
        // A star has no single character to match; like() deals with it before it calls matches().
        case Star: break;
        }
        return false;
    }
};

// Parses "[...]" starting after the "[" at `pos`; leaves `pos` after the "]".
// Returns false for an empty list, which matches nothing and is dropped.
bool parseList(const QString& pattern, qsizetype& pos, Token& token) {
    token.kind = Token::List;
    const qsizetype start = pos;
    // The first "]" closes the list, so "]" cannot be a member of it, while "[" can.
    qsizetype close = pattern.indexOf(u']', start);
    if (close < 0)
        detail::raiseError(com::kErrInvalidPatternString);
    qsizetype i = start;
    if (i < close && pattern[i] == u'!') {
        token.negated = true;
        ++i;
    }
    while (i < close) {
        const char16_t low = pattern[i].unicode();
        // A "-" makes a range only with a character on each side of it before the "]". "[0-46-9]"
        // is read as 0-4 and then 6-9, so 5 is not in it; in "[a-]" the dash is a member itself.
        if (i + 2 < close && pattern[i + 1] == u'-') {
            const char16_t high = pattern[i + 2].unicode();
            if (high < low)
                detail::raiseError(com::kErrInvalidPatternString);
            token.ranges.emplace_back(low, high);
            i += 3;
        } else {
            token.ranges.emplace_back(low, low);  // includes a leading or trailing "-"
            ++i;
        }
    }
    // Moved on before the result is known, so that compile() can drop an empty list and carry on
    // behind it.
    pos = close + 1;
    // "[]" is a zero-length string; "[!]" (none of nothing) is any one character.
    return !(token.ranges.empty() && !token.negated);
}

std::vector<Token> compile(const QString& pattern) {
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern[pos++];
        Token token{Token::Literal, c, false, {}};
        if (c == u'?')
            token.kind = Token::AnyChar;
        else if (c == u'#')
            token.kind = Token::Digit;
        else if (c == u'*') {
            if (!tokens.empty() && tokens.back().kind == Token::Star)
                continue;  // "**" is "*"
            token.kind = Token::Star;
        } else if (c == u'[') {
            if (!parseList(pattern, pos, token))
                continue;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

bool like(const QString& text, const QString& pattern) {
    const std::vector<Token> tokens = compile(pattern);
    // Every token but "*" consumes exactly one character, so the classic
    // greedy match with a single back-up point (the last "*") is complete.
    std::size_t t = 0;
    qsizetype s = 0;
    // tokens.size() means that no star has been met yet.
    std::size_t starToken = tokens.size();
    qsizetype starText = 0;
    while (s < text.size()) {
        if (t < tokens.size() && tokens[t].kind == Token::Star) {
            // The star takes no characters at first: t moves on, s stays, and both places are kept
            // for a later retry.
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && tokens[t].matches(text[s])) {
            ++t;
            ++s;
        } else if (starToken < tokens.size()) {
            // Lets the last star take one more character and tries the rest again. For "abcabd"
            // and "*abd" the try at 0 fails on "c", those at 1 and 2 fail at once, and the one at
            // 3 matches.
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up. Remaining stars match an empty run, but any other token still needs a
    // character, so "##" fails on "1".
    while (t < tokens.size() && tokens[t].kind == Token::Star)
        ++t;
    return t == tokens.size();
}

}  // namespace vb
