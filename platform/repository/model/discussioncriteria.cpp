#include "repository/model/discussioncriteria.h"

#include "repository/query/criterialexer.h"

#include <QStringList>

namespace repository {

namespace {

constexpr const char* kClass = "Project";
constexpr const char* kMember = "GetDiscussions";

class Parser {
public:
    explicit Parser(const QString& text) : m_cursor(tokenizeCriteria(text, kClass, kMember), kClass, kMember) {}

    DiscussionCriteria run() {
        DiscussionCriteria result;
        if (m_cursor.atEnd())
            return result;
        m_cursor.expectWord(u"discussion");
        m_cursor.expectSymbol(u".");
        m_cursor.expectWord(u"criteria");
        m_cursor.expectSymbol(u"(");
        QStringList clauses;
        if (!m_cursor.peek().isSymbol(u")")) {
            clauses << clause();
            while (m_cursor.takeWord(u"AND"))
                clauses << clause();
        }
        m_cursor.expectSymbol(u")");
        if (!m_cursor.atEnd())
            m_cursor.fail(QStringLiteral("the text goes on after the criteria."));
        result.predicate = clauses.join(QStringLiteral(" AND "));
        result.parameters = std::move(m_parameters);
        return result;
    }

private:
    QString clause() {
        const CriteriaCursor::Nesting level(m_cursor);
        if (m_cursor.takeWord(u"NOT"))
            return QStringLiteral("NOT (") + clause() + u')';
        if (m_cursor.takeSymbol(u"(")) {
            QStringList alternatives{compare()};
            while (m_cursor.takeWord(u"or"))
                alternatives << compare();
            m_cursor.expectSymbol(u")");
            return u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
        }
        return compare();
    }

    QString bind(QVariant v) {
        m_parameters.push_back(std::move(v));
        return QStringLiteral("?");
    }

    QString numberList() {
        QStringList items;
        do {
            items << bind(m_cursor.takeInteger());
        } while (m_cursor.takeSymbol(u","));
        return items.join(QStringLiteral(", "));
    }

    QString compare() {
        const CriteriaToken field = m_cursor.take();
        if (field.kind != CriteriaToken::Kind::Quoted)
            m_cursor.fail(QStringLiteral("a quoted field name is expected."));
        const QString name = field.text.toLower();
        if (name == u"subject") {
            const bool like = m_cursor.takeWord(u"Like");
            if (!like)
                m_cursor.expectSymbol(u"=");
            const CriteriaToken value = m_cursor.take();
            if (value.kind != CriteriaToken::Kind::Quoted)
                m_cursor.fail(QStringLiteral("a quoted subject is expected."));
            if (!like)
                return QStringLiteral("LOWER(COALESCE(D.SUBJECT, '')) = LOWER(") + bind(value.text) + u')';
            QString pattern = value.text;
            pattern.replace(u'\\', QStringLiteral("\\\\"));
            return QStringLiteral("LOWER(COALESCE(D.SUBJECT, '')) LIKE LOWER(") + bind(pattern) + QStringLiteral(") ESCAPE '\\'");
        }
        if (name == u"hasread") {
            m_cursor.expectSymbol(u"=");
            return QStringLiteral("EXISTS (SELECT 1 FROM VLDISCUSSIONSREAD RM WHERE RM.DISCUSSIONID = D.ID AND RM.USERID = ") +
                   bind(m_cursor.takeInteger()) + u')';
        }
        const bool in = m_cursor.takeWord(u"in");
        if (!in)
            m_cursor.expectSymbol(u"=");
        const QString list = in ? numberList() : bind(m_cursor.takeInteger());
        if (name == u"requirementkey")
            return QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID IN (") + list + QStringLiteral("))");
        if (name == u"userkey")
            return QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONUSERS WHERE USERID IN (") + list + QStringLiteral("))");
        if (name == u"groupkey")
            return QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONGROUPS WHERE GROUPID IN (") + list + QStringLiteral("))");
        if (name == u"priority")
            return QStringLiteral("D.PRIORITY IN (") + list + u')';
        if (name == u"status")
            return QStringLiteral("D.STATUS IN (") + list + u')';
        m_cursor.fail(QStringLiteral("\"%1\" is not a discussion field.").arg(field.text));
    }

    CriteriaCursor m_cursor;
    std::vector<QVariant> m_parameters;
};

}  // namespace

DiscussionCriteria DiscussionCriteria::parse(const QString& text) {
    return Parser(text).run();
}

}  // namespace repository
