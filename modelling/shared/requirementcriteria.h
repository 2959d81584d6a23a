#pragma once

#include <QString>

#include <cstdint>

namespace modelling {

// The query text selecting the requirements of the type with that key whose system attribute
// (-20 the name, -4 the text) equals the value; the value is a quoted literal, so no value changes
// the query.
QString requirementsByAttributeCriteria(int32_t typeKey, int32_t attribute, const QString& value);

}  // namespace modelling
