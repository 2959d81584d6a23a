#pragma once

#include "xml/parseerror.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace xml {

class Node;

// Reads a document's bytes with libxml2 into the children of target (a
// document node). The xml declaration becomes a processing-instruction child
// 0; whitespace-only texts are dropped unless preserveWhiteSpace. Nothing
// outside the bytes is read: a document type declaration is refused before
// its contents are looked at (no DTD, no external entity, no entity
// expansion), and nothing is fetched from the network. Answers the outcome;
// on failure target is left without children.
// utf8 reads the bytes as UTF-8 whatever their declaration names.
ParseError::Details parseDocument(const QByteArray& bytes, bool preserveWhiteSpace, Node& target, bool utf8 = false);

// Reads the file at `path` block by block, with the refusals of parseDocument: each element
// named `elementName` whose parent is named `parentName` is handed to `each` as soon as it ends
// and is then dropped with the children of that parent read before it, so the memory held is
// that of one such element and the rest of the document; the rest becomes the children of
// target. The read ends early when `each` answers false; an exception from `each` ends it and
// is raised again. A file of UTF-16 or UCS-4 code units is read whole and then split.
ParseError::Details parseFileInParts(const QString& path, const QString& parentName, const QString& elementName,
                                     const std::function<bool(Node&)>& each, bool preserveWhiteSpace, Node& target);

}  // namespace xml
