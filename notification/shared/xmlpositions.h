#pragma once

#include "com/object.h"
#include "xml/document.h"
#include "xml/node.h"

#include <QString>

#include <cstdint>

namespace notification {

// Positional access to the settings files: children and attributes by
// 0-based position, the xml declaration at document position 0 and the root
// at position 1. Documents hold no whitespace-only text. A missing node on a
// composed read gives the empty result; a missing attribute at its end raises
// 91. "Numeric" reads give toLong of the text as decimal text.
using NodePtr = com::Ptr<xml::Node>;

NodePtr rootNode(const xml::Node& document);
// The child at `position`, or Nothing past the end.
NodePtr childNode(const xml::Node& node, int16_t position);
// Elements have an attribute map (possibly empty); other nodes none.
bool hasAttributes(const xml::Node& node);
QString attributeValue(const xml::Node& node, int32_t position, bool numeric);
QString namedAttributeValue(const xml::Node& node, const QString& name, bool numeric);
NodePtr attributeNode(const xml::Node& node, int32_t position);

QString childAttributeValue(const xml::Node* node, int16_t child, int32_t attribute, bool numeric);
// Never fails: a missing attribute or a value that is no Boolean gives false.
bool childAttributeFlag(const xml::Node* node, int16_t child, const QString& name);
// `asText` false gives the numeric form of the child's text.
QString childText(const xml::Node* node, int16_t child, bool asText);
NodePtr childAttributeNode(const xml::Node* node, int16_t child, int32_t attribute);

// A new settings document: options set and `<?xml version="1.0" encoding="UTF-8"?>` as child 0.
void initializeDocument(xml::Document& document);
void addXmlDeclaration(xml::Document& document, const QString& version);
com::Ptr<xml::Document> newSettingsDocument();
// The document a late-bound argument holds, or Nothing.
com::Ptr<xml::Document> documentOf(const com::Variant& argument);

// The text as a 32-bit integer when it is numeric (halves to even; beyond
// the range raises overflow 6), else 0.
int32_t toLong(const QString& text);
// Numeric and as long as the decimal text of the integer it converts to.
bool isWholeNumber(const QString& text);
// A file (not a folder) exists at the path.
bool fileExists(const QString& path);

}  // namespace notification
