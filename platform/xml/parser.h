#pragma once

#include "xml/parseerror.h"

#include <QByteArray>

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

}  // namespace xml
