#include "repository/model/keyfilter.h"

#include "repository/database/sqllists.h"

#include <QStringList>

namespace repository {

KeyFilter KeyFilter::ofKeys(std::span<const int32_t> keys, Engine engine) {
    KeyFilter filter;
    filter.keyCount = keys.size();
    // One key is one parameter: "IN (?)" lets the planner use the column's index where a
    // condition ORs two lists (PostgreSQL scans the table for a subquery there).
    if (keys.size() == 1) {
        filter.sql = QStringLiteral("?");
        filter.parameters.push_back(keys.front());
        return filter;
    }
    BoundKeyList list = boundKeyList(keys, engine);
    filter.sql = std::move(list.sql);
    filter.parameters.push_back(std::move(list.parameter));
    return filter;
}

KeyFilter KeyFilter::projectRequirements(int32_t projectKey, const QString& predicate,
                                         std::vector<QVariant> predicateParameters) {
    KeyFilter filter;
    filter.sql = QStringLiteral(
        "SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
        "WHERE PR.PROJECTID = ?");
    filter.parameters.push_back(projectKey);
    if (!predicate.isEmpty()) {
        filter.sql += QStringLiteral(" AND (") + predicate + u')';
        for (QVariant& p : predicateParameters)
            filter.parameters.push_back(std::move(p));
    }
    return filter;
}

QString KeyFilter::condition(const QString& column, std::vector<QVariant>& into) const {
    into.insert(into.end(), parameters.begin(), parameters.end());
    return column + QStringLiteral(" IN (") + sql + u')';
}

}  // namespace repository
