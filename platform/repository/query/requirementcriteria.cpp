#include "repository/model/requirementcriteria.h"

#include "repository/model/criterialexer.h"

#include <QStringList>

namespace repository {

namespace {

constexpr const char* kClass = "Project";
constexpr const char* kMember = "GetRequirements";

enum class FieldKind { Number, Text, Truth };

struct Field {
    QString sql;
    FieldKind kind;
};

class Parser {
public:
    explicit Parser(const QString& text) : m_cursor(tokenizeCriteria(text, kClass, kMember), kClass, kMember) {}

    RequirementCriteria run() {
        RequirementCriteria result;
        QStringList clauses;
        if (m_cursor.takeWord(u"Requirement")) {
            m_cursor.expectSymbol(u".");
            if (const QString c = criteria(); !c.isEmpty())
                clauses << c;
        } else if (m_cursor.takeWord(u"ReqType")) {
            m_cursor.expectSymbol(u".");
            m_cursor.expectWord(u"Key");
            m_cursor.expectSymbol(u"(");
            result.reqTypeKey = m_cursor.takeInteger();
            m_cursor.expectSymbol(u")");
            while (!m_cursor.atEnd()) {
                if (m_cursor.takeInteger() != result.reqTypeKey)
                    m_cursor.fail(QStringLiteral("the clause names another requirement type."));
                m_cursor.expectSymbol(u".");
                if (m_cursor.peek().isWord(u"Sort")) {
                    sort();
                    continue;
                }
                if (const QString c = criteria(); !c.isEmpty())
                    clauses << c;
            }
        } else {
            m_cursor.fail(QStringLiteral("\"Requirement\" or \"ReqType\" is expected."));
        }
        if (!m_cursor.atEnd())
            m_cursor.fail(QStringLiteral("the text goes on after the query."));
        if (result.reqTypeKey != 0) {
            clauses.prepend(QStringLiteral("R.REQUIREMENTTYPEID = ?"));
            m_parameters.insert(m_parameters.begin(), result.reqTypeKey);
        }
        result.predicate = clauses.join(QStringLiteral(" AND "));
        result.parameters = std::move(m_parameters);
        return result;
    }

private:
    QString criteria() {
        m_cursor.expectWord(u"Criteria");
        m_cursor.expectSymbol(u"(");
        if (m_cursor.takeSymbol(u")"))
            return QString();
        const QString c = condition();
        m_cursor.expectSymbol(u")");
        return u'(' + c + u')';
    }

    void sort() {
        m_cursor.expectWord(u"Sort");
        m_cursor.expectSymbol(u"(");
        field();
        m_cursor.expectWord(u"order");
        const CriteriaToken dir = m_cursor.take();
        if (dir.text.compare(u"ascending", Qt::CaseInsensitive) != 0 && dir.text.compare(u"descending", Qt::CaseInsensitive) != 0)
            m_cursor.fail(QStringLiteral("\"ascending\" or \"descending\" is expected."));
        m_cursor.expectSymbol(u")");
    }

    QString condition() {
        QString c = conjunction();
        while (m_cursor.takeWord(u"OR"))
            c = c + QStringLiteral(" OR ") + conjunction();
        return c;
    }

    QString conjunction() {
        QString c = unary();
        while (m_cursor.takeWord(u"AND"))
            c = c + QStringLiteral(" AND ") + unary();
        return c;
    }

    QString unary() {
        const CriteriaCursor::Nesting level(m_cursor);
        if (m_cursor.takeWord(u"NOT"))
            return QStringLiteral("NOT (") + unary() + u')';
        if (m_cursor.takeSymbol(u"(")) {
            const QString c = condition();
            m_cursor.expectSymbol(u")");
            return u'(' + c + u')';
        }
        return comparison();
    }

    Field field() {
        int32_t code = 0;
        if (m_cursor.peek().kind == CriteriaToken::Kind::Quoted) {
            const CriteriaToken t = m_cursor.take();
            bool ok = false;
            code = t.text.trimmed().toInt(&ok);
            if (!ok)
                m_cursor.fail(QStringLiteral("a field code is expected."));
        } else {
            code = m_cursor.takeInteger();
        }
        switch (code) {
        case -1: return {QStringLiteral("R.ID"), FieldKind::Number};
        case -2: return {QStringLiteral("R.LONGTAGNUMBER"), FieldKind::Text};
        case -4:
            return {QStringLiteral("COALESCE((SELECT OT.OVERFLOWTEXT FROM VLOVERFLOWTEXT OT WHERE OT.OVERFLOWID = R.ID), "
                                   "R.REQUIREMENTTEXT, '')"), FieldKind::Text};
        case -7: return {QStringLiteral("COALESCE(R.BOOKMARKDOCUMENTID, 0)"), FieldKind::Number};
        case -16:
            return {QStringLiteral("COALESCE((SELECT MIN(H.REQUIREMENTID) FROM VLTORELATIONSHIPS H WHERE H.TOID = R.ID "
                                   "AND H.TYPE = 1 AND H.EXTERNALPROJECTTOID = 0 AND H.EXTERNALPROJECTID = 0), 0)"),
                    FieldKind::Number};
        case -19: return {QStringLiteral("(CASE WHEN (COALESCE(R.FLAGS, 0) & 17) <> 0 THEN 0 ELSE 1 END)"), FieldKind::Truth};
        case -20: return {QStringLiteral("COALESCE(R.REQUIREMENTNAME, '')"), FieldKind::Text};
        default:
            m_cursor.fail(QStringLiteral("criteria on the field %1 are not supported.").arg(code));
        }
    }

    QVariant value(FieldKind kind) {
        const CriteriaToken t = m_cursor.peek();
        if (kind == FieldKind::Text) {
            if (t.kind != CriteriaToken::Kind::Quoted && t.kind != CriteriaToken::Kind::Word && t.kind != CriteriaToken::Kind::Number)
                m_cursor.fail(QStringLiteral("a value is expected."));
            m_cursor.take();
            return t.text;
        }
        if (kind == FieldKind::Truth) {
            m_cursor.take();
            const QString v = t.text.trimmed();
            if (v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1" || v == u"-1")
                return 1;
            if (v.compare(u"false", Qt::CaseInsensitive) == 0 || v == u"0")
                return 0;
            m_cursor.fail(QStringLiteral("true or false is expected."));
        }
        if (t.kind == CriteriaToken::Kind::Quoted) {
            m_cursor.take();
            bool ok = false;
            const int32_t n = t.text.trimmed().toInt(&ok);
            if (!ok)
                m_cursor.fail(QStringLiteral("a whole number is expected."));
            return n;
        }
        return m_cursor.takeInteger();
    }

    QString bind(QVariant v) {
        m_parameters.push_back(std::move(v));
        return QStringLiteral("?");
    }

    QString compared(const Field& f) const {
        return f.kind == FieldKind::Text ? QStringLiteral("LOWER(") + f.sql + u')' : f.sql;
    }

    QString bound(const Field& f, QVariant v) {
        return f.kind == FieldKind::Text ? QStringLiteral("LOWER(") + bind(std::move(v)) + u')' : bind(std::move(v));
    }

    QString comparison() {
        const Field f = field();
        const bool negated = m_cursor.takeWord(u"NOT");
        if (m_cursor.takeWord(u"Between")) {
            const QVariant low = value(f.kind);
            m_cursor.expectWord(u"and");
            const QVariant high = value(f.kind);
            const QString c = compared(f) + QStringLiteral(" BETWEEN ") + bound(f, low) + QStringLiteral(" AND ") + bound(f, high);
            return negated ? QStringLiteral("NOT (") + c + u')' : c;
        }
        if (negated)
            m_cursor.fail(QStringLiteral("\"Between\" is expected."));
        if (m_cursor.takeWord(u"Like")) {
            if (f.kind != FieldKind::Text)
                m_cursor.fail(QStringLiteral("Like compares texts only."));
            QString pattern = value(f.kind).toString();
            pattern.replace(u'\\', QStringLiteral("\\\\"));
            return compared(f) + QStringLiteral(" LIKE ") + bound(f, pattern) + QStringLiteral(" ESCAPE '\\'");
        }
        const bool all = m_cursor.takeWord(u"all");
        if (all || m_cursor.takeWord(u"in")) {
            if (all)
                m_cursor.expectWord(u"in");
            QStringList items;
            do {
                items << bound(f, value(f.kind));
            } while (m_cursor.takeSymbol(u","));
            if (all && items.size() > 1)  // a field with one value equals every one of several only if they are equal
                return QStringLiteral("(") + compared(f) + QStringLiteral(" = ") + items.join(QStringLiteral(" AND ") + compared(f) + QStringLiteral(" = ")) + u')';
            return compared(f) + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) + u')';
        }
        const CriteriaToken op = m_cursor.take();
        static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("~="), QStringLiteral(">"),
                                        QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};
        if (op.kind != CriteriaToken::Kind::Symbol || !ops.contains(op.text))
            m_cursor.fail(QStringLiteral("a comparison is expected."));
        const QString sqlOp = op.text == u"~=" ? QStringLiteral("<>") : op.text;
        return compared(f) + u' ' + sqlOp + u' ' + bound(f, value(f.kind));
    }

    CriteriaCursor m_cursor;
    std::vector<QVariant> m_parameters;
};

}  // namespace

RequirementCriteria RequirementCriteria::parse(const QString& text) {
    return Parser(text).run();
}

}  // namespace repository
