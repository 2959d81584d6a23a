#pragma once

#include <cstdint>

namespace repository {

class Database;

// The stored procedure VLDELETE_PROJECT(projectKey): deletes, in one transaction, every row
// reachable from the project key, and leaves the rows of other projects alone (requirement
// types, document types, attributes and groups that another project still uses stay).
// A key that names no project deletes nothing.
void deleteProject(Database& database, int32_t projectKey);

}  // namespace repository
