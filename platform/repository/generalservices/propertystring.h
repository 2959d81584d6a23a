#pragma once

#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace repository {

// View property strings: each setting ";" name "=/" letter value, the text ending with ";" (a
// missing first or last ";" is read too). Letters (any case, kept as written): b "1"/"0" (read
// also "True", "False", "-1"), i a decimal whole number, g a 38-character "{...}", y s p texts,
// c "(" typed values joined by "," ")", d "(" name "=/" letter value, ... ")"; "^" letter value
// after a value attaches a typed value. In texts and names "\" escapes \ ; , ( ) ^ =. A b or i
// value that does not read as its letter stays text; another letter's value is read as text.
using PropertySettings = std::vector<std::pair<QString, com::Variant>>;  // name -> TypedValue

// The settings in text order; empty for an empty text; nullopt when the text does not parse.
std::optional<PropertySettings> parsePropertyString(const QString& text);
// The settings as our writer writes them; parsing its text and writing again gives it back.
QString writePropertyString(const PropertySettings& settings);

}  // namespace repository
