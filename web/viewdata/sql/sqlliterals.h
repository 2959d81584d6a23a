#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

// Automation type codes of the literal and field functions; 0 is the value's own type.
inline constexpr int32_t kTypeOwn = 0;

// The SQL literal of a value: numbers as their text (NULL for 0 with nullForEmpty), dates as
// "{ ts 'yyyy-mm-dd hh:mm:ss'}", texts quoted with every quote doubled and "|" as character 26
// (NULL for empty with nullForEmpty), booleans 1/0, anything else NULL.
QString formatSQLValue(const com::Variant& value, bool nullForEmpty, int32_t type);
// A field's Value as the type code asks (never raises): 2 and 3 a whole number (0 for Null),
// 8 a text (empty for Null, trimmed, a final character 0 cut off instead), 11 a truth value.
com::Variant getFieldValue(const Outside& field, int32_t type);
// The same for a value read already.
com::Variant fieldValueAs(const com::Variant& value, int32_t type);
// The string-length function of a database kind: LEN (1, 5) or LENGTH (3, 7); another kind raises 5.
QString lengthFunctionFor(int32_t databaseKind);
// The same for a data-services object's DatabaseKind; empty for Nothing.
QString getLengthFunction(const Outside& dataServices);
// View visibility stored as a boolean: 1 -> 0, 2 -> 1, anything else 0.
int32_t getBooleanSQLValue(int32_t visibility);

}  // namespace vlipos
