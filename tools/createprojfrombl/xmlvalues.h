#pragma once

#include "xml/node.h"

#include "com/oledate.h"
#include "com/variant.h"

#include <QString>

#include <optional>

// Values read from baseline elements.
namespace createprojfrombl::xmlvalues {

// The text of the first child element of that name, or nothing.
std::optional<QString> childText(xml::Node& element, const QString& name);
// The same with "" for a missing child.
QString childTextOr(xml::Node& element, const QString& name, const QString& fallback = {});
// The attribute's text, or Null when the element lacks it.
com::Variant attribute(xml::Node& element, const QString& name);
// The attribute's text; a missing one raises error 91 naming it.
QString requiredAttribute(xml::Node& element, const QString& name);
// A date and time text as the export writes it (yyyy-MM-dd hh:mm:ss) or in the locale's form.
std::optional<com::Date> dateOf(const QString& text);
// A whole number, or nothing for a text that is none.
std::optional<int32_t> wholeNumberOf(const QString& text);
// `value`, the attribute `name` of `element` in the baseline file `file`, as a whole number or a
// Boolean; a value that is neither raises error 13 naming the file, the element and the attribute.
int32_t wholeNumber(const com::Variant& value, const QString& file, xml::Node& element, const QString& name);
bool boolean(const com::Variant& value, const QString& file, xml::Node& element, const QString& name);

}  // namespace createprojfrombl::xmlvalues
