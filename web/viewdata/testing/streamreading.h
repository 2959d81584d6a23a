#pragma once

#include <QString>
#include <QStringList>

namespace vlipos::testing {

// The elements of a document as an XML reader gives them, in document order: each as its name
// followed by ` name="value"` per attribute, values as read (references resolved). A document
// that does not parse gives its elements up to the error and then "error: <message>".
QStringList documentElements(const QString& document);
// The value of one attribute of every element of one name, in document order.
QStringList attributeValues(const QString& document, const QString& element, const QString& attribute);

}  // namespace vlipos::testing
