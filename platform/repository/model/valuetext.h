#pragma once

#include "repository/model/requirementrecord.h"
#include "repository/model/typecatalog.h"

#include <QString>

namespace repository {

// Conversions between attribute values as stored and as texts (AttrValue::Text), by data
// type: dates and times in the user's locale, list values as entry texts joined by ", ".
namespace valuetext {

// The longest text the model stores for a value or a requirement text.
inline constexpr int kLongestText = 64000;

QString display(const AttrDef& attr, const StoredValue& value);
// The stored form of a text written to an attribute value. Raises 0x8004000D when the text
// does not convert to the data type and 0x80042D0A when it is out of range or not an entry
// of the list; the source is Veltra40.AttrValue.Text.
StoredValue fromText(const AttrDef& attr, const QString& text);
// The value a new requirement starts with (VLUSERDEFINEDFIELDS.DEFAULTVALUE).
StoredValue initial(const AttrDef& attr);
// NUMERICVALUE of a stored value: the number for real numbers, else 0.
double numeric(const AttrDef& attr, const StoredValue& value);
bool equal(const StoredValue& a, const StoredValue& b);

}  // namespace valuetext
}  // namespace repository
