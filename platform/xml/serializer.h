#pragma once

#include <QByteArray>
#include <QString>

namespace xml {

class Node;

// The document object model's text of a node: no indentation, attributes in
// the order set, one CR LF after an xml declaration at document level, empty
// elements as "<a/>". Attribute values escape & < > " and write tab, line
// feed and carriage return as character references; texts escape & < > and
// carriage return. Characters XML 1.0 cannot carry are dropped.
QString serialize(const Node& node);
void serialize(const Node& node, QString& out);
// The same in UTF-8, as save writes it.
QByteArray serializeUtf8(const Node& node);

// Appends an attribute value as serialize writes it: & < > " escaped, tab, line feed and
// carriage return as character references, characters XML 1.0 cannot carry dropped.
void appendAttributeValue(QString& out, const QString& value);
// Whether appendAttributeValue writes the value as it is (false when any character may need
// escaping, a reference or dropping), so that a writer can copy it without the escaping pass.
bool isPlainAttributeValue(QStringView value);

// Appends &amp; &lt; &gt; for those three characters and answers whether it did.
bool appendMarkupEscape(QString& out, char16_t c);

// Whether the text is an XML name (the characters our serialiser can write as one).
bool isXmlName(const QString& name);

// Whether the character (a code point) may appear in an XML 1.0 document.
bool isXmlCharacter(char32_t c);

}  // namespace xml
