/*
 * Turns the criteria set in a query into one text and cuts such a text back into clauses. text()
 * appends a clause for each criterion in use and joins them with AND, while splitClauses takes the
 * same form without the surrounding discussion.criteria( and ). The two depend on quoted():
 * because quotes inside a value are doubled, splitClauses can tell an AND in a value from one
 * between clauses.
 */
#include "discussionquery.h"

namespace vldiscussiongui {

namespace {

// Joins the keys with bare commas: 12 and 14 give "12,14", and no keys give an empty text.
QString keyList(const std::vector<int32_t>& keys) {
    QStringList texts;
    for (const int32_t key : keys)
        texts << QString::number(key);
    return texts.join(u',');
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

bool DiscussionQuery::isWildCardPresent(const QString& value) {
    return value.contains(u'%') || value.contains(u'_');
}

QString DiscussionQuery::quoted(const QString& value) {
    QString text = value;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString DiscussionQuery::unquoted(const QString& written) {
    QString value = written;
    value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return value;
}

QString DiscussionQuery::text() const {
    QStringList clauses;
    // Tests whether a subject is set, not whether it has text: an empty subject still gives a
    // clause.
    if (subject)
        clauses << QStringLiteral("\"subject\"") + (isWildCardPresent(*subject) ? QStringLiteral("Like") : QStringLiteral("=")) +
                       quoted(*subject);
    if (!requirementKeys.empty())
        clauses << QStringLiteral("\"requirementkey\" in ") + keyList(requirementKeys);
    if (userKey)
        clauses << QStringLiteral("(\"UserKey\" in %1 or \"GroupKey\" in %2)").arg(*userKey).arg(groupKey);
    if (priority > 0)
        clauses << QStringLiteral("\"Priority\" in %1").arg(priority);
    if (status > 0)
        clauses << QStringLiteral("\"Status\" in %1").arg(status);
    if (unread)
        clauses << (*unread ? QStringLiteral("NOT ") : QString()) + QStringLiteral("\"HASREAD\" = %1").arg(currentUserKey);
    if (clauses.isEmpty())
        return {};
    return QStringLiteral("discussion.criteria(") + clauses.join(QStringLiteral(" AND ")) + u')';
}

QStringList DiscussionQuery::splitClauses(const QString& body) {
    QStringList clauses;
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == u'"') {
            // A doubled quote inside a value closes and opens again: the state is unchanged.
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes || QStringView(body).mid(i, 3).compare(u"AND", Qt::CaseInsensitive) != 0)
            continue;
        // An underscore or digit next to the letters makes them part of a longer word, so x_AND
        // does not cut.
        const bool wordStart = i == 0 || !isWordCharacter(body[i - 1]);
        const bool wordEnd = i + 3 >= body.size() || !isWordCharacter(body[i + 3]);
        if (!wordStart || !wordEnd)
            continue;
        clauses << body.mid(start, i - start).trimmed();
        start = i + 3;
        // With the loop's own step this passes all three letters of AND.
        i += 2;
    }
    if (clauses.isEmpty())
        return {body};
    clauses << body.mid(start).trimmed();
    return clauses;
}

}  // namespace vldiscussiongui
