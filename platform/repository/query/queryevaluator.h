#pragma once

#include "repository/query/requirementcriteria.h"

#include <cstdint>
#include <vector>

namespace repository {

class Database;

// Runs a compiled query on a project with one statement: the keys of the requirements it
// selects that belong to the project and are not deleted, ordered by the query's sorts, then
// by type prefix and long tag number ("2" before "2.1" before "10").
std::vector<int32_t> evaluateQuery(Database& database, int32_t projectKey, const RequirementCriteria& criteria);

}  // namespace repository
