#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace repository {

// How a field of the query texts compares, and the bound value of a literal for it.
enum class QueryFieldKind { Number, Text, Truth, Timestamp, StoredDate, StoredTime, List, TagNumber };

// The kind of a system field (< 0) or of an attribute of the given data type.
QueryFieldKind queryFieldKind(int32_t field, int32_t attrDataType);

// The value a literal binds as: numbers as doubles, truth 1/0, -17 a date and time, dates and
// times of attributes as their stored numbers (days since 1901-01-01, seconds), a tag number
// ("2.4") as its long form (10 digits a level), texts as they stand. Dates are read in the user's locale and in ISO 8601. Empty when it does not convert.
std::optional<QVariant> queryBoundValue(QueryFieldKind kind, const QString& text);

}  // namespace repository
