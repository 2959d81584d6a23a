#pragma once

// Small helpers over libxml2 for the package parts.

#include <QByteArray>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace office::xml {

inline constexpr char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kR[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kRels[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kTypes[] = "http://schemas.openxmlformats.org/package/2006/content-types";

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses a part; nullptr when it is not well-formed XML.
Doc parse(const QByteArray& data);
QByteArray serialize(xmlDoc* doc);
// The element with its content as text (namespace prefixes as in the part).
QByteArray dump(xmlNode* node);

bool is(const xmlNode* node, const char* localName, const char* ns = kW);
// An attribute in the namespace (nullptr: in none, then in the w namespace).
QString attribute(const xmlNode* node, const char* name, const char* ns = nullptr);
bool hasAttribute(const xmlNode* node, const char* name, const char* ns = nullptr);
// On/off properties (<w:vanish/>, w:val="false" ...).
bool isOn(const xmlNode* node);
xmlNode* firstChild(const xmlNode* node, const char* localName, const char* ns = kW);
QString textOf(const xmlNode* node);

}  // namespace office::xml
