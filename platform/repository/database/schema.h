#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace repository {

// Kinds of values a column holds; recordsets report and convert by them.
enum class ColumnType { Unknown, Integer, Double, Text, Timestamp, Bytes };

struct ColumnDef {
    QString name;           // upper case, as the DDL writes it
    ColumnType type = ColumnType::Unknown;
    bool notNull = false;
    QString defaultValue;   // SQL text of the default, "" = none
};

struct TableDef {
    QString name;                    // upper case
    std::vector<ColumnDef> columns;  // in table order
    QStringList primaryKey;          // empty = no primary key
    bool identityKey = false;        // the key is assigned by the database (VLTORELATIONSHIPS.ID)

    int columnIndex(QStringView column) const;  // without case; -1 when absent
    const ColumnDef* column(QStringView column) const;
};

// The project database schema. One DDL body serves both engines; PostgreSQL gets a prelude
// (text domain with code-point collation, byte domain, VL_TO_DECIMAL) and a postlude (the
// identity of VLTORELATIONSHIPS.ID). The catalogue is read from the same DDL, so the
// statements and the column types the layer relies on cannot drift apart.
namespace schema {

// 1 the first schema; 2 VLOVERFLOWHISTORY indexed by (type, owner, version number);
// 3 VLREQUIREMENTS indexed by (document, bookmark); 4 the GUID columns that rows are found by
// (users, groups, types, attributes, list items, documents, query definitions, packages);
// 5 VLREQUIREMENTS indexed by (type, lower-case name); 6 VLPACKAGEELEMENTS indexed by
// (requirement, package); 7 the name index over the first `indexedNameLength` characters of
// the lower-case name, so that a name of any length is stored on PostgreSQL (whose index rows
// are bounded); 8 VLCATALOGSTAMP, the stamp that triggers renew on every write of the tables the
// type catalogue is read from.
inline constexpr int currentVersion = 8;

// The characters of a requirement's name that VLREQUIREMENTS_TYPE_NAME holds: a look-up compares
// LOWER(SUBSTR(REQUIREMENTNAME, 1, indexedNameLength)), which the index finds, and then the
// whole name.
inline constexpr int indexedNameLength = 200;

// Every table of the schema, in DDL order (the version table VLSCHEMA included).
const std::vector<TableDef>& tables();
const TableDef* findTable(QStringView name);  // without case; nullptr when not a schema table

// Whether a column of this name is a timestamp in some table (labels of computed columns).
bool isTimestampColumnName(QStringView name);

// The statements that create the schema of `currentVersion` in an empty database.
QStringList createStatements(Engine engine);

// Statements that bring a schema of `fromVersion` to `fromVersion + 1` (empty list when none).
QStringList upgradeStatements(Engine engine, int fromVersion);

// Key classes of VLKEYS, seeded with LASTKEY 0.
const QStringList& keyClasses();

}  // namespace schema
}  // namespace repository
