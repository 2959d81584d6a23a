/*
 * Wraps libxml2's C calls so that callers deal in QByteArray, QString and an owning document
 * pointer. parse() builds the tree, the lookups walk nodes borrowed from it, and serialize() and
 * dump() turn it back into bytes. Strings that libxml2 allocates are copied and freed here, so no
 * caller needs xmlFree. A node pointer is valid only while its document lives.
 */
#include "office/xmlnodes_p.h"

#include <cstring>

namespace office::xml {

namespace {
const xmlChar* u(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
QString fromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }
}  // namespace

Doc parse(const QByteArray& data) {
    // Parser messages are switched off, so a failure shows only as a null Doc. XML_PARSE_HUGE
    // lifts the parser's built-in size limits.
    return Doc(xmlReadMemory(data.constData(), int(data.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_HUGE));
}

QByteArray serialize(xmlDoc* doc) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
    QByteArray result(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    return result;
}

QByteArray dump(xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    QByteArray result(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return result;
}

bool is(const xmlNode* node, const char* localName, const char* ns) {
    // Namespaces are compared by their URI, so the prefix a part uses does not matter. A null ns
    // accepts the name in any namespace.
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0 &&
           (!ns || (node->ns && std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0));
}

QString attribute(const xmlNode* node, const char* name, const char* ns) {
    // Without a namespace the w one is tried first, so w:val wins over a plain val.
    xmlChar* value = ns ? xmlGetNsProp(node, u(name), u(ns)) : xmlGetNsProp(node, u(name), u(kW));
    if (!value && !ns)
        value = xmlGetNoNsProp(node, u(name));
    // A missing attribute gives a null string, an empty one an empty string that is not null.
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

bool hasAttribute(const xmlNode* node, const char* name, const char* ns) {
    if (ns)
        return xmlHasNsProp(node, u(name), u(ns)) != nullptr;
    return xmlHasNsProp(node, u(name), u(kW)) != nullptr || xmlHasNsProp(node, u(name), nullptr) != nullptr;
}

bool isOn(const xmlNode* node) {
    if (!node)
        return false;
    // The element alone switches the property on; with a value, everything but the three texts
    // below counts as on.
    if (!hasAttribute(node, "val"))
        return true;
    const QString v = attribute(node, "val");
    return v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("off");
}

xmlNode* firstChild(const xmlNode* node, const char* localName, const char* ns) {
    for (xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
        if (is(c, localName, ns))
            return c;
    }
    return nullptr;
}

QString textOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    const QString result = fromXml(content);
    xmlFree(content);
    return result;
}

}  // namespace office::xml
