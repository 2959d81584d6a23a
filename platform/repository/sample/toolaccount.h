#pragma once

#include <QString>

#include <cstdint>

namespace repository {

class Database;

namespace sample {

// The account the project tools ("dtcw") open an unsecured related project with: the data
// transport opens each sample project's partner under it. It holds no password a logon could
// give, so a project that is secured later does not open under it. Added once per database;
// answers its user key.
int32_t addToolAccount(Database& db);

inline const QString kToolAccountLogin = QStringLiteral("dtcw");

}  // namespace sample
}  // namespace repository
