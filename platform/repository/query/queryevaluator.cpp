#include "repository/query/queryevaluator.h"

#include "repository/database/database.h"

#include <QStringList>

#include <algorithm>

namespace repository {

namespace {

int compareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Texts, the most common sort values, compared without the variant's dispatch.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QtPrivate::compareStrings(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()));
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    return o == QPartialOrdering::Greater ? 1 : 0;
}

// What every row is ordered by besides the query's sorts, read once per row.
struct RowOrder {
    int32_t key = 0;
    QString prefix;  // the type's prefix in upper case
    QString tag;     // the long tag number
};

}  // namespace

std::vector<int32_t> evaluateQuery(Database& database, int32_t projectKey, const RequirementCriteria& criteria) {
    QString sql = QStringLiteral("SELECT R.ID, (SELECT UPPER(T.REQUIREMENTPREFIX) FROM VLREQUIREMENTTYPES T WHERE T.ID = R.REQUIREMENTTYPEID), "
                                 "COALESCE(R.LONGTAGNUMBER, '')");
    std::vector<QVariant> parameters;
    for (const RequirementCriteria::SortColumn& s : criteria.sorts) {
        if (s.tag)
            continue;
        sql += QStringLiteral(", ") + s.sql;
        parameters.insert(parameters.end(), s.parameters.begin(), s.parameters.end());
    }
    // With a type and joined values, the requirements of the type are read first, through the type's
    // index, as without joins: SQLite would otherwise start from every requirement of the project.
    // CROSS JOIN fixes that order on SQLite; PostgreSQL plans it as the inner join it is.
    if (criteria.reqTypeKey != 0 && !criteria.joins.isEmpty())
        sql += QStringLiteral(" FROM VLREQUIREMENTS R CROSS JOIN VLPROJECTREQUIREMENTS PR") + criteria.joins +
               QStringLiteral(" WHERE PR.REQUIREMENTID = R.ID AND PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0");
    else
        sql += QStringLiteral(" FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID") + criteria.joins +
               QStringLiteral(" WHERE PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0");
    parameters.push_back(projectKey);
    if (!criteria.predicate.isEmpty()) {
        sql += QStringLiteral(" AND (") + criteria.predicate + u')';
        parameters.insert(parameters.end(), criteria.parameters.begin(), criteria.parameters.end());
    }
    const ResultSet rows = database.run(sql, parameters);
    std::vector<RowOrder> rowOrder(size_t(rows.rowCount()));
    std::vector<qsizetype> order(size_t(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        order[size_t(i)] = i;
        rowOrder[size_t(i)] = RowOrder{rows.at(i, 0).toInt(), rows.at(i, 1).toString(), rows.at(i, 2).toString()};
    }
    const auto byTag = [&](qsizetype a, qsizetype b) {
        const RowOrder& x = rowOrder[size_t(a)];
        const RowOrder& y = rowOrder[size_t(b)];
        if (const int c = QtPrivate::compareStrings(x.prefix, y.prefix); c != 0)
            return c;
        return QtPrivate::compareStrings(x.tag, y.tag);
    };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        int column = 3;
        for (const RequirementCriteria::SortColumn& s : criteria.sorts) {
            const int c = s.tag ? byTag(a, b) : compareValues(rows.at(a, column), rows.at(b, column));
            if (!s.tag)
                ++column;
            if (c != 0)
                return s.descending ? c > 0 : c < 0;
        }
        if (const int c = byTag(a, b); c != 0)
            return c < 0;
        return rowOrder[size_t(a)].key < rowOrder[size_t(b)].key;
    });
    std::vector<int32_t> keys;
    keys.reserve(order.size());
    for (const qsizetype i : order)
        keys.push_back(rowOrder[size_t(i)].key);
    return keys;
}

}  // namespace repository
