#pragma once

#include "com/variant.h"

#include <QVariant>

#include <cstdint>
#include <vector>

namespace repository {

// Values between the database layer (QVariant, see resultset.h) and Automation callers.

// NULL -> Null; whole numbers -> Long; real numbers -> Double; texts -> String; date and time
// -> Date; bytes -> an array of Byte; truth values -> Boolean.
com::Variant toComVariant(const QVariant& value);

// A value to store or bind: Empty and Null -> NULL; an object raises 13 (type mismatch).
QVariant toDbValue(const com::Variant& value);

// The items of a list argument (an array, or one value), with Empty kept as an invalid
// QVariant and Null as QVariant::fromValue(nullptr) (see sqllists.h).
std::vector<QVariant> listItems(const com::Variant& value);

// The keys of a key-list argument: an array of whole numbers or a comma-separated key text.
std::vector<int32_t> keysOf(const com::Variant& value);

}  // namespace repository
