#include "repository/query/queryevaluator.h"

#include "repository/database/database.h"
#include "repository/database/rowview.h"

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

std::vector<size_t> evaluateQueryRows(Database& database, int32_t projectKey, const RequirementCriteria& criteria,
                                      const QueryColumns& extra, const QueryRowReader& read) {
    // Of one type, every row has the same prefix: it is not read.
    QString sql = criteria.reqTypeKey != 0
                      ? QStringLiteral("SELECT R.ID, NULL, COALESCE(R.LONGTAGNUMBER, '')")
                      : QStringLiteral("SELECT R.ID, (SELECT UPPER(T.REQUIREMENTPREFIX) FROM VLREQUIREMENTTYPES T WHERE T.ID = "
                                       "R.REQUIREMENTTYPEID), COALESCE(R.LONGTAGNUMBER, '')");
    std::vector<QVariant> parameters;
    int sortColumns = 0;
    for (const RequirementCriteria::SortColumn& s : criteria.sorts) {
        if (s.tag)
            continue;
        sql += QStringLiteral(", ") + s.sql;
        parameters.insert(parameters.end(), s.parameters.begin(), s.parameters.end());
        ++sortColumns;
    }
    if (!extra.columns.isEmpty())
        sql += QStringLiteral(", ") + extra.columns;
    // With a type and joined values, the requirements of the type are read first, through the type's
    // index, as without joins: SQLite would otherwise start from every requirement of the project.
    // CROSS JOIN fixes that order on SQLite; PostgreSQL plans it as the inner join it is.
    if (criteria.reqTypeKey != 0 && !criteria.joins.isEmpty())
        sql += QStringLiteral(" FROM VLREQUIREMENTS R CROSS JOIN VLPROJECTREQUIREMENTS PR") + criteria.joins + extra.joins +
               QStringLiteral(" WHERE PR.REQUIREMENTID = R.ID AND PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0");
    else
        sql += QStringLiteral(" FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID") + criteria.joins +
               extra.joins + QStringLiteral(" WHERE PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0");
    parameters.push_back(projectKey);
    if (!criteria.predicate.isEmpty()) {
        sql += QStringLiteral(" AND (") + criteria.predicate + u')';
        parameters.insert(parameters.end(), criteria.parameters.begin(), criteria.parameters.end());
    }
    constexpr int kFirstSortColumn = 3;
    std::vector<RowOrder> rowOrder;
    std::vector<QVariant> sortValues;  // sortColumns per row
    // A sort text equal to the previous row's shares its data: it is not made again, and rows
    // of equal values compare without reading them.
    std::vector<QString> lastTexts(static_cast<size_t>(sortColumns));
    database.forEachRow(sql, parameters, [&](const RowView& row) {
        rowOrder.push_back(RowOrder{row.integer(0), row.text(1), row.text(2)});
        for (int c = 0; c < sortColumns; ++c) {
            QString& last = lastTexts[size_t(c)];
            if (!last.isNull() && row.readsAs(kFirstSortColumn + c, last)) {
                sortValues.emplace_back(last);
                continue;
            }
            sortValues.push_back(row.value(kFirstSortColumn + c));
            const QVariant& value = sortValues.back();
            last = value.typeId() == QMetaType::QString ? value.toString() : QString();
        }
        read(row, kFirstSortColumn + sortColumns);
    });
    std::vector<size_t> order(rowOrder.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto byTag = [&](size_t a, size_t b) {
        const RowOrder& x = rowOrder[a];
        const RowOrder& y = rowOrder[b];
        if (const int c = QtPrivate::compareStrings(x.prefix, y.prefix); c != 0)
            return c;
        return QtPrivate::compareStrings(x.tag, y.tag);
    };
    const auto sortValue = [&](size_t row, int column) -> const QVariant& { return sortValues[row * size_t(sortColumns) + size_t(column)]; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int column = 0;
        for (const RequirementCriteria::SortColumn& s : criteria.sorts) {
            const int c = s.tag ? byTag(a, b) : compareValues(sortValue(a, column), sortValue(b, column));
            if (!s.tag)
                ++column;
            if (c != 0)
                return s.descending ? c > 0 : c < 0;
        }
        if (const int c = byTag(a, b); c != 0)
            return c < 0;
        return rowOrder[a].key < rowOrder[b].key;
    });
    return order;
}

std::vector<int32_t> evaluateQuery(Database& database, int32_t projectKey, const RequirementCriteria& criteria) {
    std::vector<int32_t> read;
    const std::vector<size_t> order =
        evaluateQueryRows(database, projectKey, criteria, {}, [&](const RowView& row, int) { read.push_back(row.integer(0)); });
    std::vector<int32_t> keys;
    keys.reserve(order.size());
    for (const size_t i : order)
        keys.push_back(read[i]);
    return keys;
}

}  // namespace repository
