#pragma once

#include "repository/query/queryschema.h"
#include "repository/query/querytext.h"

#include <QString>

#include <memory>

namespace repository {

// Where a query points: the project and requirement type its type selector names.
struct ProjStructInfo {
    QString dbType;           // "SQLite" or "PostgreSQL"
    QString guid;             // the project the type lies in
    QString projPrefix;
    QString projKey;
    QString structPrefix;     // the type's
    QString structGuid;
    QString structKey;
    QString projRelKey;       // the pointer key into another project, empty for the base project
    QString extProjFilePath;  // that project's file
    QString databaseName;
    QString serverName;
    QString databaseVersion;
};

// A parsed query with the schema it was read against, shared by a query definition and the
// expression objects it hands out.
struct QueryDefinitionData {
    QueryText text;
    std::shared_ptr<const QuerySchema> schema;
    ProjStructInfo spec;
};

}  // namespace repository

namespace repository {

// The specifier of a requirement type in the query's project (the one its selector names).
ProjStructInfo structInfoOf(const QueryDefinitionData& data, const QueryTypeRef& type);

// Our own numbers of the engine's enumerations (operators, orders, relations, base types).
namespace queryenum {
int32_t op(QueryOp op);
QString opText(int32_t value);    // "" for an unknown number
int32_t opOfText(const QString& text);  // 0 for an unknown text
inline constexpr int32_t kAscending = 1;
inline constexpr int32_t kDescending = 2;
QString orderText(int32_t value);
int32_t orderOfText(const QString& text);  // 0 for an unknown text
inline constexpr int32_t kBaseRequirement = 1;  // base type of every expression: requirements
}  // namespace queryenum

}  // namespace repository
