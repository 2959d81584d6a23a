#pragma once

#include "repository/dataservices/dataservices.h"

#include <QString>

#include <cstdint>

// The views that show an attribute's values per requirement, one form per attribute data type,
// in the SQL dialect of the project database's kind: "VlAttrValuesView_<key>" for every attribute
// type that has one, and "VlAttrValuesSortView_<key>" (one row per requirement, the smallest item
// and rank) for lists with several choices. Table names carry the table-name marker.
namespace tools::modAttrViews {

// Database kinds as the data services report them.
inline constexpr int32_t kKindAccess = 1;
inline constexpr int32_t kKindOracle = 3;
inline constexpr int32_t kKindSqlServer = 5;
inline constexpr int32_t kKindDB2 = 7;

// Attribute data types (column DATATYPE of VLUSERDEFINEDFIELDS).
inline constexpr int32_t kTypeList = 0;
inline constexpr int32_t kTypeText = 1;
inline constexpr int32_t kTypeWholeNumber = 2;
inline constexpr int32_t kTypeRealNumber = 3;
inline constexpr int32_t kTypeDate = 4;
inline constexpr int32_t kTypeTime = 5;
inline constexpr int32_t kTypeMultiList = 10;

// True for the kinds that have a dialect (1, 3, 5, 7).
bool HasViewDialect(int32_t databaseKind);

// The value view's CREATE VIEW text of one dialect; empty for a data type without a view.
QString BuildAttrStoredProcForAccess_(int32_t attributeKey, int32_t dataType);
QString BuildAttrStoredProcForOracle_(int32_t attributeKey, int32_t dataType);
QString BuildAttrStoredProcForDB2_(int32_t attributeKey, int32_t dataType);
QString BuildAttrStoredProcForSQLServer_(int32_t attributeKey, int32_t dataType);
// The sort view's text, the same for every kind.
QString BuildAttrSortViewSQL(int32_t attributeKey);

// Both texts for a data type and kind: the value view's (empty for a kind without a dialect or a
// type without a view) and the sort view's (data type 10 only, and only beside a value view).
void BuildAttrViewSQL(int32_t dataType, int32_t attributeKey, int32_t databaseKind, QString& valueView, QString& sortView);

// Creates the attribute's views in the database of `data`, in the dialect of its kind: the value
// view, then the sort view. A failure is raised unchanged; a failed value view stops before the
// sort view.
void CreateAttrViews(int32_t attributeKey, int32_t dataType, repository::DataServices& data);

}  // namespace tools::modAttrViews
