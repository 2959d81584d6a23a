#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace repository::detail {

// Tokens of an SQL text as far as the rewrites need them. Literals ('...' with '' inside),
// quoted identifiers and comments are kept whole so that no rewrite reaches into them.
enum class TokenKind { Space, Comment, Literal, QuotedName, Word, Number, Marker, Parameter, Symbol };

struct Token {
    TokenKind kind;
    qsizetype begin;
    qsizetype length;
};

// The three characters that stand before a table name in the callers' SQL texts.
inline const QString& tableMarker() {
    static const QString marker = QStringLiteral("\x05\x01\x06");
    return marker;
}

// Splits the text; never fails (an unterminated literal runs to the end of the text).
std::vector<Token> tokenize(QStringView sql);

inline bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Replaces every occurrence of `placeholder` outside literals and quoted names.
QString replaceOutsideLiterals(QStringView sql, QStringView placeholder, QStringView replacement);

}  // namespace repository::detail
