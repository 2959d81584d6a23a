/*
 * Turns a query text into tokens in a single pass and gives the parsers a cursor over them. The
 * tokenizer picks the kind of token from its first character and closes the list with an End
 * token, on which the cursor relies to stay in range. Errors carry the 1-based position of a
 * token, kept from the tokenizer on, and the source text that names the caller. The functions that
 * raise them do not return, so the code after a failed check may assume that the check held.
 */
#include "repository/query/criterialexer.h"

#include "repository/query/queryerrors.h"

namespace repository {

namespace {

QString modelSource(const char* className, const char* member) {
    return QStringLiteral("Veltra40.%1.%2").arg(QLatin1String(className), QLatin1String(member));
}

// Two braces around 36 characters: 32 hex digits and 4 dashes.
constexpr qsizetype kGuidLength = 38;

bool isGuidText(QStringView t) {
    if (t.size() != kGuidLength || t.front() != u'{' || t.back() != u'}')
        return false;
    for (qsizetype i = 1; i < kGuidLength - 1; ++i) {
        // Index 0 is the brace and 1 to 8 are the first eight digits, so the first dash is at 9;
        // groups of four digits put the others at 14, 19 and 24.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? t[i] != u'-' : !isxdigit(t[i].unicode()) || t[i].unicode() > 127)
            return false;
    }
    return true;
}

// Reads up to the closing character from i (after the opening one), a doubled closing
// character standing for itself; false when the text ends first.
bool readDelimited(const QString& text, qsizetype& i, QChar close, QString& out) {
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == close) {
            // The doubled character is tested before the end is accepted. With a quote as `close`,
            // the rest a""b" yields a"b and leaves i just after the last quote.
            if (i + 1 < n && text[i + 1] == close) {
                out += close;
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        out += text[i++];
    }
    return false;
}

}  // namespace

std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const char* className, const char* member) {
    return tokenizeCriteria(text, modelSource(className, member));
}

CriteriaCursor::CriteriaCursor(std::vector<CriteriaToken> tokens, const char* className, const char* member)
    : CriteriaCursor(std::move(tokens), modelSource(className, member)) {}

std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const QString& source) {
    std::vector<CriteriaToken> tokens;
    const auto fail = [&](int position, const QString& what) { raiseQueryTextError(source, position, what); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        CriteriaToken t;
        // Fixed before i moves on, so an unclosed quote or bracket is reported where it opens and
        // not at the end of the text.
        t.position = int(i) + 1;
        if (c == u'"') {
            t.kind = CriteriaToken::Kind::Quoted;
            if (!readDelimited(text, ++i, u'"', t.text))
                fail(t.position, QStringLiteral("a quoted text is not closed."));
        } else if (c == u'{') {
            t.kind = CriteriaToken::Kind::Guid;
            // Near the end of the text, mid returns fewer than 38 characters, which isGuidText
            // refuses by length; i advances only after that check.
            t.text = text.mid(i, kGuidLength);
            if (!isGuidText(t.text))
                fail(t.position, QStringLiteral("a GUID \"{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}\" is expected."));
            i += kGuidLength;
        } else if (c == u'[') {
            t.kind = CriteriaToken::Kind::Bracketed;
            if (!readDelimited(text, ++i, u']', t.text))
                fail(t.position, QStringLiteral("a bracketed name is not closed."));
        } else if (c.isLetter() || c == u'_') {
            t.kind = CriteriaToken::Kind::Word;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == u'_'))
                t.text += text[i++];
        } else if (c.isDigit()) {
            t.kind = CriteriaToken::Kind::Number;
            while (i < n && text[i].isDigit())
                t.text += text[i++];
            // A fraction ("2.4" of a tag number) only when a digit follows the point.
            while (i + 1 < n && text[i] == u'.' && text[i + 1].isDigit()) {
                // The loop repeats for each further point, so "2.4.1" is one Number token, while
                // "2." gives the Number "2" and then the Symbol ".".
                t.text += text[i++];
                while (i < n && text[i].isDigit())
                    t.text += text[i++];
            }
        } else {
            t.kind = CriteriaToken::Kind::Symbol;
            // Pairs come before single characters; otherwise "<=" would split into "<" and "=".
            // "~" is accepted only as part of "~=".
            const QStringView two = QStringView(text).mid(i, 2);
            if (two == u"<>" || two == u"~=" || two == u">=" || two == u"<=") {
                t.text = two.toString();
                i += 2;
            } else if (QStringView(u"().,=<>-").contains(c)) {
                t.text = c;
                ++i;
            } else {
                fail(t.position, QStringLiteral("the character \"%1\" is not expected.").arg(c));
            }
        }
        tokens.push_back(std::move(t));
    }
    // Added even for an empty text, so the list always has a last token. Its position is one past
    // the text, which lets errors point to where something is lacking.
    CriteriaToken end;
    end.position = int(n) + 1;
    tokens.push_back(end);
    return tokens;
}

const CriteriaToken& CriteriaCursor::peek(size_t ahead) const {
    // Looking beyond the list gives the last token, End for a tokenized text, so parsers may look
    // ahead without a check. The list must not be empty: size() - 1 would wrap around.
    const size_t at = std::min(m_next + ahead, m_tokens.size() - 1);
    return m_tokens[at];
}

CriteriaToken CriteriaCursor::take() {
    CriteriaToken t = peek();
    // The last token is returned but not passed, so repeated calls at the end keep giving End and
    // m_next stays a valid index.
    if (m_next < m_tokens.size() - 1)
        ++m_next;
    return t;
}

bool CriteriaCursor::takeWord(QStringView word) {
    if (!peek().isWord(word))
        return false;
    take();
    return true;
}

bool CriteriaCursor::takeSymbol(QStringView symbol) {
    if (!peek().isSymbol(symbol))
        return false;
    take();
    return true;
}

void CriteriaCursor::expectWord(QStringView word) {
    if (!takeWord(word))
        fail(QStringLiteral("\"%1\" is expected.").arg(word));
}

void CriteriaCursor::expectSymbol(QStringView symbol) {
    if (!takeSymbol(symbol))
        fail(QStringLiteral("\"%1\" is expected.").arg(symbol));
}

// The sign is a token of its own: "-" and "5" give -5, even with blanks between them. A fraction
// such as "2.4" is a Number too, but toInt refuses it, as it does digits beyond the 32-bit range.
// The number is taken only after the check, so the error points to it.
int32_t CriteriaCursor::takeInteger() {
    const bool negative = takeSymbol(u"-");
    const CriteriaToken t = peek();
    bool ok = false;
    const int32_t value = t.text.toInt(&ok);
    if (t.kind != CriteriaToken::Kind::Number || !ok)
        fail(QStringLiteral("a whole number is expected."));
    take();
    return negative ? -value : value;
}

CriteriaCursor::Nesting::Nesting(CriteriaCursor& cursor) : m_cursor(cursor) {
    if (++m_cursor.m_depth > kMaxNesting) {
        // When a constructor throws, the destructor does not run, so the level just entered has to
        // be given back here. With a limit of 100, the 101st level fails and the depth is 100
        // again.
        --m_cursor.m_depth;
        m_cursor.fail(QStringLiteral("parentheses and NOT nest deeper than %1 levels.").arg(kMaxNesting));
    }
}

void CriteriaCursor::fail(const QString& what) const {
    raiseQueryTextError(m_source, peek().position, what);
}

void CriteriaCursor::missing(const QString& what) const {
    // The name has been taken by the time its lack is noticed, so the position comes from the
    // token before m_next, whereas fail() points to the token still to be read.
    const CriteriaToken& last = m_next > 0 ? m_tokens[m_next - 1] : peek();
    raiseQueryElementMissing(m_source, last.position, what);
}

}  // namespace repository
