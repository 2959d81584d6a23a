#include "repository/model/criterialexer.h"

#include "repository/model/modelerrors.h"

namespace repository {

std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const char* className, const char* member) {
    std::vector<CriteriaToken> tokens;
    const auto fail = [&](int position, const QString& what) {
        raiseModelError(modelerr::NotFound, className, member,
                        QStringLiteral("The query text is not valid at position %1: %2").arg(position).arg(what));
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        CriteriaToken t;
        t.position = int(i) + 1;
        if (c == u'"') {
            t.kind = CriteriaToken::Kind::Quoted;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        t.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += text[i++];
            }
            if (!closed)
                fail(t.position, QStringLiteral("a quoted text is not closed."));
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
                t.text += text[i++];
                while (i < n && text[i].isDigit())
                    t.text += text[i++];
            }
        } else {
            t.kind = CriteriaToken::Kind::Symbol;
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
    CriteriaToken end;
    end.position = int(n) + 1;
    tokens.push_back(end);
    return tokens;
}

const CriteriaToken& CriteriaCursor::peek(size_t ahead) const {
    const size_t at = std::min(m_next + ahead, m_tokens.size() - 1);
    return m_tokens[at];
}

CriteriaToken CriteriaCursor::take() {
    CriteriaToken t = peek();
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
        --m_cursor.m_depth;
        m_cursor.fail(QStringLiteral("parentheses and NOT nest deeper than %1 levels.").arg(kMaxNesting));
    }
}

void CriteriaCursor::fail(const QString& what) const {
    raiseModelError(modelerr::NotFound, m_class, m_member,
                    QStringLiteral("The query text is not valid at position %1: %2").arg(peek().position).arg(what));
}

}  // namespace repository
