#pragma once

#include "repository/query/requirementcriteria.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace repository {

class Database;
class RowView;

// What a caller reads besides the keys with the query's own statement: a select list on R and
// the joins on R it needs (aliases other than R, PR, T and the criteria's RV<n>, RO<n>).
struct QueryColumns {
    QString columns;
    QString joins;
};

// Handed each row as read, with the position of the first of the caller's columns.
using QueryRowReader = std::function<void(const RowView& row, int firstColumn)>;

// Runs a compiled query on a project with one statement: the keys of the requirements it
// selects that belong to the project and are not deleted, ordered by the query's sorts, then
// by type prefix and long tag number ("2" before "2.1" before "10").
std::vector<int32_t> evaluateQuery(Database& database, int32_t projectKey, const RequirementCriteria& criteria);
// The same statement with the caller's columns; `read` sees the rows in the engine's order. The
// positions of the rows (in the order read) in the query's order.
std::vector<size_t> evaluateQueryRows(Database& database, int32_t projectKey, const RequirementCriteria& criteria,
                                      const QueryColumns& extra, const QueryRowReader& read);

}  // namespace repository
