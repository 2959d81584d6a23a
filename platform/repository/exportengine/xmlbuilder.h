#pragma once

#include "xml/document.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace repository {

// Builds the export documents: elements with attributes and text children, in the order
// written. Nodes are made with the DOM's builder calls, so a large document costs no checks
// per node, and cut from the document's node pool, so it is freed a block at a time; names
// are the fixed names of the file formats.
class XmlBuilder {
public:
    // A new document holding the xml declaration.
    XmlBuilder();

    const com::Ptr<xml::Document>& document() const { return m_document; }
    // The document element.
    xml::Node& root(const QString& name);

    static xml::Node& element(xml::Node& parent, const QString& name);
    // <name>text</name>
    static void text(xml::Node& parent, const QString& name, const QString& text);
    static void attribute(xml::Node& element, const QString& name, const QString& value);

private:
    com::Ptr<xml::Document> m_document;
};

// The same with the fixed names of the formats as literals, for the writers.
namespace xmlout {
xml::Node& element(xml::Node& parent, const char* name);
void text(xml::Node& parent, const char* name, const QString& value);
void attr(xml::Node& element, const char* name, const QString& value);
// The document element of a project file: `name` with the project's GUID as attribute.
xml::Node& projectRoot(XmlBuilder& out, const QString& projectGuid, const char* name = "PROJECT");
}  // namespace xmlout

// The texts the files hold for values of the database.
namespace xmltext {
QString number(int32_t value);
QString flag(bool value);  // "1" / "0"
// "yyyy-MM-dd hh:mm:ss", "" for none.
QString dateTime(const QDateTime& value);
// A value of the database as text: NULL "", a timestamp as dateTime.
QString of(const QVariant& value);
}  // namespace xmltext

}  // namespace repository
