#pragma once

#include <QSet>
#include <QString>

namespace repository {

class Database;

namespace schema {

// State of a database as the schema upgrade reports it: 0 every table present (and the
// schema version current), 4 tables missing, 99 the database cannot be opened.
enum class DatabaseState { Ready = 0, TablesMissing = 4, CannotOpen = 99 };

// Names (upper case) of the tables and views of the database's schema.
QSet<QString> existingTables(Database& database);

// The schema version recorded in VLSCHEMA; 0 when the database has no schema.
int installedVersion(Database& database);

// Creates the schema, the settings row and the key table in an empty database, or brings an
// older schema up to date, in one transaction. Throws DbError Unspecified for a database that
// holds other tables, a schema newer than this program knows, or a failed step (nothing of the
// step's transaction is left behind).
void ensure(Database& database);

DatabaseState state(Database& database);

}  // namespace schema
}  // namespace repository
