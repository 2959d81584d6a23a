#pragma once

namespace repository {

class Database;

namespace sample {

// The account the project tools ("dtcw") open an unsecured related project with: the data
// transport opens each sample project's partner under it. It holds no password a logon could
// give, so a project that is secured later does not open under it. Added once per database.
void addToolAccount(Database& db);

}  // namespace sample
}  // namespace repository
