#pragma once

#include "repository/database/schema.h"

#include <QVariant>

#include <optional>

namespace repository {

// A whole number within 32 bits from a number, a Boolean (True = -1), or a text that reads as a
// number; fractions are rounded half to even. nullopt when the value is none of these.
std::optional<int32_t> toWholeNumber(const QVariant& value);

// A real number from a number, a Boolean or a text that reads as a number ("." separator).
std::optional<double> toRealNumber(const QVariant& value);

// The value as the column stores it: NULL stays NULL; otherwise converted to the column's
// type. Throws DbError ValueNotStorable when the value cannot be converted.
QVariant toColumnValue(const QVariant& value, ColumnType type);

}  // namespace repository
