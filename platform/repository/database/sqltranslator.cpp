/*
 * Rewrites SQL texts token by token, so that literals, quoted names and comments are copied and
 * never searched. Translator does the engine rewrites by recursion: translate walks a range of
 * tokens and hands each escape to escape and function, which call translate again for the parts
 * inside. The free functions below it number or count parameters, read a procedure call and find
 * the first keyword, each from its own tokenize pass. A text that is a procedure call has to go to
 * parseProcedureCall, because translateSql refuses it.
 */
#include "repository/database/sqltranslator.h"

#include "repository/database/errors.h"
#include "repository/database/sqllexer_p.h"

#include <QHash>
#include <QStringList>

#include <tuple>
#include <utility>

namespace repository {
namespace {

using detail::Token;
using detail::TokenKind;

// Marked noreturn so that functions with a result, such as closingBrace and escape, can end in
// this call.
[[noreturn]] void commandError(const QString& why) { throw DbError(dberr::CommandText, why); }

bool isTrivia(const Token& t) { return t.kind == TokenKind::Space || t.kind == TokenKind::Comment; }

// Works on half-open ranges of indexes into one token list that does not change after
// construction. It holds a view of the text, not a copy, so the text must outlive the object.
class Translator {
public:
    Translator(QStringView sql, Engine engine) : m_sql(sql), m_tokens(detail::tokenize(sql)), m_engine(engine) {}

    QString run() { return translate(0, m_tokens.size()); }

private:
    QStringView text(const Token& t) const { return m_sql.mid(t.begin, t.length); }
    QStringView text(size_t i) const { return text(m_tokens[i]); }
    // The bound is the whole token list, not the range a caller works in, so an index equal to the
    // range's end may be tested. That does no harm to the tests for "(", since a range ends at the
    // end of the text or on a "}", ")" or ",".
    bool isSymbol(size_t i, char c) const {
        return i < m_tokens.size() && m_tokens[i].kind == TokenKind::Symbol && text(i) == QLatin1Char(c);
    }
    bool isWord(size_t i, const char* word) const {
        return i < m_tokens.size() && m_tokens[i].kind == TokenKind::Word &&
               text(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Returns `end` when nothing but blanks and comments is left, so callers must compare with
    // `end` or use a checked test before they read the token.
    size_t skipTrivia(size_t i, size_t end) const {
        while (i < end && isTrivia(m_tokens[i]))
            ++i;
        return i;
    }

    // Index of the "}" that closes the "{" at `open`, within [open, end).
    size_t closingBrace(size_t open, size_t end) const {
        // The opening brace itself raises the depth to 1, so an inner pair as in "{oj ... {d
        // '2004-03-01'} ...}" goes to 2 and back to 1 and does not end the search. A brace in a
        // literal is part of the Literal token and is not counted.
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (isSymbol(i, '{'))
                ++depth;
            else if (isSymbol(i, '}') && --depth == 0)
                return i;
        }
        commandError(QStringLiteral("An ODBC escape is not closed with \"}\"."));
    }

    // Index of the ")" that closes the "(" at `open`, within [open, end).
    size_t closingParenthesis(size_t open, size_t end) const {
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (isSymbol(i, '('))
                ++depth;
            else if (isSymbol(i, ')') && --depth == 0)
                return i;
        }
        commandError(QStringLiteral("A parenthesis is not closed."));
    }

    QString translate(size_t begin, size_t end) {
        QString out;
        out.reserve(qsizetype(m_sql.size()));
        // Index of the last token in this range that is neither blank nor comment; size_t(-1)
        // means there is none yet.
        size_t previousSignificant = size_t(-1);
        for (size_t i = begin; i < end; ++i) {
            const Token& t = m_tokens[i];
            switch (t.kind) {
            case TokenKind::Marker:
                // The name must be the very next token: blanks are not skipped, so a marker
                // followed by a space is refused.
                if (i + 1 >= end || m_tokens[i + 1].kind != TokenKind::Word)
                    commandError(QStringLiteral("The table-name marker is not followed by a name."));
                break;  // the table prefix is empty on both engines
            case TokenKind::Symbol:
                if (isSymbol(i, '{')) {
                    // The whole escape is replaced at once. Setting i to the closing brace lets
                    // the loop go on behind it; otherwise its inside would be written twice.
                    const size_t close = closingBrace(i, end);
                    out += escape(i + 1, close);
                    i = close;
                } else {
                    out += text(t);
                }
                break;
            case TokenKind::Word: {
                const size_t next = skipTrivia(i + 1, end);
                // After AS the word is a type, as in CAST(X AS DECIMAL(10,2)), and must stay.
                // Elsewhere, as in DECIMAL(FieldValue), it is a call. Only the name is replaced
                // here; the parenthesis and arguments follow in later turns of the loop.
                if (isWord(i, "DECIMAL") && isSymbol(next, '(') &&
                    !(previousSignificant != size_t(-1) && isWord(previousSignificant, "AS"))) {
                    out += QStringLiteral("VL_TO_DECIMAL");
                } else if (m_engine == Engine::PostgreSQL && isWord(i, "VL_LIKE_NOCASE") && isSymbol(next, '(')) {
                    // SQLite's connections define the function; here it is the expression it stands for.
                    const auto [args, close] = arguments(next, end);
                    if (args.size() != 2)
                        commandError(QStringLiteral("VL_LIKE_NOCASE takes two arguments."));
                    // The arguments come back already translated. Both are filled in by one arg
                    // call, so a "%2" within the first is not taken for a place to fill.
                    out += QStringLiteral("(LOWER(%1) LIKE LOWER(%2) ESCAPE '\\')").arg(args[0], args[1]);
                    i = close;
                } else {
                    if (isWord(i, "IN") && isSymbol(next, '(') && isSymbol(skipTrivia(next + 1, end), ')'))
                        commandError(QStringLiteral("An IN list is empty."));
                    out += text(t);
                }
                break;
            }
            default:
                out += text(t);
            }
            if (!isTrivia(t))
                previousSignificant = i;
        }
        return out;
    }

    // The inside of one escape, between "{" and "}".
    QString escape(size_t begin, size_t end) {
        size_t i = skipTrivia(begin, end);
        if (i >= end || m_tokens[i].kind != TokenKind::Word)
            commandError(QStringLiteral("Unknown ODBC escape."));
        // Lower case for the comparisons below, so {TS '...'} and {ts '...'} are the same.
        const QString keyword = text(i).toString().toLower();
        const size_t body = skipTrivia(i + 1, end);
        if (keyword == QLatin1String("ts") || keyword == QLatin1String("d") || keyword == QLatin1String("t")) {
            // Exactly one literal may follow the keyword, with only blanks or comments around it:
            // {ts 1} and {d '2004-03-01' X} are refused. The content of the literal is not checked
            // here.
            if (body >= end || m_tokens[body].kind != TokenKind::Literal || skipTrivia(body + 1, end) != end)
                commandError(QStringLiteral("A date or time escape needs one quoted value."));
            const QString literal = text(body).toString();
            // {d '2004-03-01'} becomes plain '2004-03-01' on SQLite and DATE '2004-03-01' on
            // PostgreSQL.
            if (m_engine == Engine::SQLite)
                return literal;
            const char* type = keyword == QLatin1String("ts") ? "TIMESTAMP " : keyword == QLatin1String("d") ? "DATE " : "TIME ";
            return QLatin1String(type) + literal;
        }
        // Only the wrapper goes; the join inside is translated as ordinary SQL, with its markers
        // and nested escapes.
        if (keyword == QLatin1String("oj"))
            return translate(body, end);
        if (keyword == QLatin1String("escape")) {
            if (body >= end || m_tokens[body].kind != TokenKind::Literal || skipTrivia(body + 1, end) != end)
                commandError(QStringLiteral("An escape-character escape needs one quoted character."));
            return QStringLiteral("ESCAPE ") + text(body).toString();
        }
        if (keyword == QLatin1String("fn"))
            return function(body, end);
        // Reached for a call within a statement and also for a text that is nothing but a call, so
        // callers have to try parseProcedureCall before translateSql.
        if (keyword == QLatin1String("call"))
            commandError(QStringLiteral("A procedure call must be the whole statement."));
        commandError(QStringLiteral("Unknown ODBC escape \"%1\".").arg(keyword));
    }

    // The translated arguments of the call whose "(" is at `open`, and the index of its ")".
    std::pair<QStringList, size_t> arguments(size_t open, size_t end) {
        const size_t close = closingParenthesis(open, end);
        QStringList args;
        // Without this test "NOW()" would count as having one empty argument.
        if (skipTrivia(open + 1, close) == close)
            return {args, close};
        size_t argStart = open + 1;
        // Counts the parentheses inside the call, so only commas at depth 0 split: "A, F(B, C)"
        // gives "A" and "F(B, C)".
        int depth = 0;
        for (size_t i = open + 1; i < close; ++i) {
            if (isSymbol(i, '('))
                ++depth;
            else if (isSymbol(i, ')'))
                --depth;
            else if (depth == 0 && isSymbol(i, ',')) {
                args.append(translate(argStart, i).trimmed());
                argStart = i + 1;
            }
        }
        args.append(translate(argStart, close).trimmed());
        return {args, close};
    }

    QString function(size_t begin, size_t end) {
        if (begin >= end || m_tokens[begin].kind != TokenKind::Word)
            commandError(QStringLiteral("A function escape needs a function name."));
        const QString name = text(begin).toString().toUpper();
        const size_t open = skipTrivia(begin + 1, end);
        QStringList args;
        // Without parentheses this stays at the first token after the name, so nothing before the
        // closing brace is lost.
        size_t afterArgs = open;
        if (isSymbol(open, '(')) {
            size_t close = 0;
            std::tie(args, close) = arguments(open, end);
            afterArgs = close + 1;
        }
        // Whatever stands behind the call but still inside the braces is kept and put after the
        // result.
        const QString rest = translate(afterArgs, end);
        static const QHash<QString, QString> renamed = {
            {QStringLiteral("UCASE"), QStringLiteral("UPPER")},       {QStringLiteral("LCASE"), QStringLiteral("LOWER")},
            {QStringLiteral("CHAR_LENGTH"), QStringLiteral("LENGTH")}, {QStringLiteral("CHARACTER_LENGTH"), QStringLiteral("LENGTH")},
            {QStringLiteral("LENGTH"), QStringLiteral("LENGTH")},     {QStringLiteral("SUBSTRING"), QStringLiteral("SUBSTR")},
            {QStringLiteral("IFNULL"), QStringLiteral("COALESCE")},
        };
        // These three become keywords written without parentheses, so an argument list is read but
        // not written out.
        if (name == QLatin1String("NOW"))
            return QStringLiteral("CURRENT_TIMESTAMP") + rest;
        if (name == QLatin1String("CURDATE"))
            return QStringLiteral("CURRENT_DATE") + rest;
        if (name == QLatin1String("CURTIME"))
            return QStringLiteral("CURRENT_TIME") + rest;
        if (name == QLatin1String("CONCAT")) {
            if (args.size() != 2)
                commandError(QStringLiteral("CONCAT takes two arguments."));
            // The outer parentheses keep the concatenation together when an operator stands next
            // to the escape.
            return QStringLiteral("(%1 || %2)").arg(args[0], args[1]) + rest;
        }
        // A name not in the table passes as the caller wrote it: {fn ABS(X)} gives ABS(X).
        // Parentheses are written even if the escape had none.
        const QString mapped = renamed.value(name, text(begin).toString());
        return mapped + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')') + rest;
    }

    QStringView m_sql;
    std::vector<Token> m_tokens;
    Engine m_engine;
};

}  // namespace

QString translateSql(QStringView sql, Engine engine) { return Translator(sql, engine).run(); }

// Numbers run from 1 in the order of the text, so values must be bound in that same order. All
// other tokens are copied piece by piece, which relies on the tokens covering the text without
// gaps.
QString numberParameters(QStringView sql, int* count) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (const Token& t : detail::tokenize(sql)) {
        if (t.kind == TokenKind::Parameter)
            out += QLatin1Char('$') + QString::number(++n);
        else
            out += sql.mid(t.begin, t.length);
    }
    if (count)
        *count = n;
    return out;
}

int countParameters(QStringView sql) {
    int n = 0;
    for (const Token& t : detail::tokenize(sql))
        n += t.kind == TokenKind::Parameter;
    return n;
}

std::optional<ProcedureCall> parseProcedureCall(QStringView sql) {
    // Most texts are plain statements: only a text that starts with "{" or a comment can be a call.
    const QStringView start = sql.trimmed();
    // This cheap look avoids splitting plain statements into tokens. Passing it proves nothing
    // yet: "{oj ...}" gets through and is turned away at the keyword test.
    if (!start.startsWith(u'{') && !start.startsWith(u"--") && !start.startsWith(u"/*"))
        return std::nullopt;
    const std::vector<Token> tokens = detail::tokenize(sql);
    auto text = [&](size_t i) { return sql.mid(tokens[i].begin, tokens[i].length); };
    auto skip = [&](size_t i) {
        while (i < tokens.size() && isTrivia(tokens[i]))
            ++i;
        return i;
    };
    auto symbol = [&](size_t i, char c) {
        return i < tokens.size() && tokens[i].kind == TokenKind::Symbol && text(i) == QLatin1Char(c);
    };
    // From here on i stands on the next token that matters, or at tokens.size(); `symbol` checks
    // the bound itself, the direct reads of tokens[i] need their own check.
    size_t i = skip(0);
    if (!symbol(i, '{'))
        return std::nullopt;
    i = skip(i + 1);
    if (i < tokens.size() && tokens[i].kind == TokenKind::Parameter) {
        i = skip(i + 1);
        if (!symbol(i, '='))
            return std::nullopt;
        i = skip(i + 1);
    }
    // Up to this test a mismatch means "not a call" and gives nullopt. Once the word "call" is
    // found, anything malformed throws.
    if (i >= tokens.size() || tokens[i].kind != TokenKind::Word || text(i).compare(QLatin1String("call"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    i = skip(i + 1);
    if (i < tokens.size() && tokens[i].kind == TokenKind::Marker)
        ++i;
    if (i >= tokens.size() || tokens[i].kind != TokenKind::Word)
        commandError(QStringLiteral("A procedure call needs a procedure name."));
    ProcedureCall call;
    call.name = text(i).toString();
    i = skip(i + 1);
    if (symbol(i, '(')) {
        int depth = 0;
        // A character offset into `sql`, not a token index: arguments are cut from the original
        // text and are not translated.
        qsizetype argStart = tokens[i].begin + 1;
        for (++i; i < tokens.size(); ++i) {
            if (symbol(i, '('))
                ++depth;
            else if (symbol(i, ')') && depth-- == 0) {
                // "F()" leaves an empty last piece with no arguments before it and gives none,
                // while "F(1, )" gives "1" and an empty text.
                const QString last = sql.mid(argStart, tokens[i].begin - argStart).trimmed().toString();
                if (!last.isEmpty() || !call.arguments.isEmpty())
                    call.arguments.append(last);
                ++i;
                break;
            } else if (depth == 0 && symbol(i, ',')) {
                call.arguments.append(sql.mid(argStart, tokens[i].begin - argStart).trimmed().toString());
                argStart = tokens[i].begin + 1;
            }
        }
    }
    i = skip(i);
    // If the argument list was never closed, i is at the end of the tokens and this test refuses
    // it. Only blanks and comments may follow the brace, so a call with a further statement behind
    // it is refused.
    if (!symbol(i, '}') || skip(i + 1) != tokens.size())
        commandError(QStringLiteral("A procedure call escape is not closed with \"}\"."));
    return call;
}

// Opening parentheses are passed over, so "(SELECT 1)" gives "SELECT". The result is empty when
// the first other token is not a word, as in "{call X}", or when there is none.
QString leadingKeyword(QStringView sql) {
    for (const Token& t : detail::tokenize(sql)) {
        if (isTrivia(t) || (t.kind == TokenKind::Symbol && sql.mid(t.begin, t.length) == QLatin1Char('(')))
            continue;
        return t.kind == TokenKind::Word ? sql.mid(t.begin, t.length).toString().toUpper() : QString();
    }
    return QString();
}

}  // namespace repository
