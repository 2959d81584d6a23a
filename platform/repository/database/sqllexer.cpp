/*
 * Scans SQL text by character, without parsing its grammar, so that it can be rewritten while
 * quoted parts stay as they are. tokenize cuts the text into typed pieces, and
 * replaceOutsideLiterals swaps a placeholder in one pass. Both follow the same quoting rule but
 * work independently of each other.
 */
#include "repository/database/sqllexer_p.h"

namespace repository::detail {

// Tokens hold positions, not text, so they have meaning just together with the same sql. They lie
// end to end, blanks and comments included, which lets a caller rebuild the input from them.
std::vector<Token> tokenize(QStringView sql) {
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const QString& marker = tableMarker();
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql[i];
        TokenKind kind = TokenKind::Symbol;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' is a single
                    // Literal. A missing closing quote makes the token run to the end.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == QLatin1Char('\'') ? TokenKind::Literal : TokenKind::QuotedName;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Stops before the line break, which then becomes part of a Space token.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            kind = TokenKind::Comment;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            kind = TokenKind::Comment;
        } else if (sql.mid(i).startsWith(marker)) {
            i += marker.size();
            kind = TokenKind::Marker;
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                // Takes the exponent just when a digit follows: "1.5e-3" is one Number, while in
                // "1e+x" the plus starts a token of its own.
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            // "1abc" is a word to the engines that allow it; keep letters attached.
            while (i < n && isWordChar(sql[i]))
                ++i;
            kind = TokenKind::Number;
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            kind = TokenKind::Word;
        } else if (c == QLatin1Char('?')) {
            ++i;
            kind = TokenKind::Parameter;
        } else {
            // Each symbol is one character, so "<=" gives two tokens.
            ++i;
        }
        tokens.push_back({kind, start, i - start});
    }
    return tokens;
}

// The replacement goes straight to the output and is not scanned again, so it may contain the
// placeholder itself.
QString replaceOutsideLiterals(QStringView sql, QStringView placeholder, QStringView replacement) {
    QString out;
    out.reserve(sql.size() + replacement.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype start = i++;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // The quoted part is copied whole, quotes included, even where it contains the
            // placeholder.
            out += sql.mid(start, i - start);
        } else if (!placeholder.isEmpty() && sql.mid(i).startsWith(placeholder)) {
            // An empty placeholder must not get here: it would match everywhere without moving i,
            // and the loop would not end.
            out += replacement;
            i += placeholder.size();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace repository::detail
