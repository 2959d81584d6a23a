#pragma once

#include <QString>

#include <cstdint>

namespace vlpackagesgui {

// The table-name marker the data-services object resolves: three characters
// directly before each table name.
inline constexpr char16_t kTableMarker[] = u"\u0005\u0001\u0006";

// The children of one package, ordered by name: field 0 the child's key,
// field 1 its name, field 2 not Null when the child has child packages of its
// own (a self-join, folded to one row per child). Database kind 3 writes the
// outer join as an ODBC escape.
QString buildChildPackageQuery(int32_t parentKey, int32_t databaseKind);

}  // namespace vlpackagesgui
