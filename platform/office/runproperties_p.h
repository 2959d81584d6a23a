#pragma once

// The run properties the model interprets (vanish, u, smallCaps, color) and
// the others, kept as read in the order the schema wants them.

#include "office/documentmodel.h"

#include <libxml/tree.h>

namespace office {

// Reads a w:rPr (nullptr: none) into a format; the properties the model does
// not interpret are interned in the model.
CharFormat readRunProperties(xmlNode* rPr, DocumentModel& model);
// The w:rPr element of a format (empty when there is nothing to write).
QByteArray writeRunProperties(const CharFormat& format, const DocumentModel& model);

// Word's underline codes by the file's names.
int32_t underlineCode(const QString& name);
QString underlineName(int32_t code);

}  // namespace office
