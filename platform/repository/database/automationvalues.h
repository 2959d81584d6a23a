#pragma once

#include "com/variant.h"

#include <QVariant>

namespace repository {

// Values between the layer's form (QVariant, see resultset.h) and the form recordsets keep and
// Automation callers get.

// NULL -> Null; whole numbers -> Long; real numbers -> Double; texts -> String; date and time
// -> Date; bytes -> an array of Byte; truth values -> Boolean.
com::Variant toComVariant(const QVariant& value);

// A value to store or bind: Empty and Null -> NULL; an object raises 13 (type mismatch).
QVariant toDbValue(const com::Variant& value);

}  // namespace repository
