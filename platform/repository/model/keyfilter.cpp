#include "repository/model/keyfilter.h"

#include <QStringList>

namespace repository {

KeyFilter KeyFilter::ofKeys(std::span<const int32_t> keys, Engine engine) {
    QString json;
    json.reserve(int(keys.size()) * 7 + 2);
    json += u'[';
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i)
            json += u',';
        json += QString::number(keys[i]);
    }
    json += u']';
    KeyFilter filter;
    filter.sql = engine == Engine::SQLite
                     ? QStringLiteral("SELECT value FROM json_each(?)")
                     : QStringLiteral("SELECT CAST(value AS INT) FROM json_array_elements_text(CAST(? AS JSON))");
    filter.parameters.push_back(json);
    filter.keyCount = keys.size();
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
