/*
 * Reads settings documents by child and attribute position and converts their texts to numbers and
 * flags. The composed reads go through elementChild: a missing parent, a missing child or a child
 * that is no element ends quietly with an empty result, while a missing attribute on an element
 * that was found raises 91. New documents get their options and declaration here, so that a root
 * appended next lands where rootNode looks.
 */
#include "notification/shared/xmlpositions.h"

#include "com/error.h"
#include "vb/conversions.h"

#include <QFileInfo>

namespace notification {

namespace {

[[noreturn]] void raiseMissing() {
    throw com::Error(com::kErrObjectNotSet);
}

// A numeric read passes through toLong, so "12abc" and the empty text become "0", and a number
// beyond 32 bits raises overflow.
QString valueText(const QString& value, bool numeric) {
    return numeric ? QString::number(toLong(value)) : value;
}

NodePtr attributeAt(const xml::Node& node, int32_t position) {
    const auto& attributes = node.attributeNodes();
    if (position < 0 || static_cast<size_t>(position) >= attributes.size())
        return nullptr;
    return attributes[static_cast<size_t>(position)];
}

// The child of `node` at `child` when both exist and the child is an element.
const xml::Node* elementChild(const xml::Node* node, int16_t child) {
    if (!node)
        return nullptr;
    const NodePtr found = childNode(*node, child);
    if (!found || !hasAttributes(*found))
        return nullptr;
    return found.get();
}

}  // namespace

NodePtr rootNode(const xml::Node& document) {
    // Without a declaration the root sits at 0 and this gives null; a comment after the
    // declaration is returned in place of the root.
    return childNode(document, 1);
}

NodePtr childNode(const xml::Node& node, int16_t position) {
    const auto& children = node.children();
    if (position < 0 || static_cast<size_t>(position) >= children.size())
        return nullptr;
    return children[static_cast<size_t>(position)];
}

bool hasAttributes(const xml::Node& node) {
    return node.nodeType() == xml::NodeType::Element;
}

QString attributeValue(const xml::Node& node, int32_t position, bool numeric) {
    if (!hasAttributes(node))
        raiseMissing();
    const NodePtr attribute = attributeAt(node, position);
    if (!attribute)
        raiseMissing();
    return valueText(attribute->value(), numeric);
}

QString namedAttributeValue(const xml::Node& node, const QString& name, bool numeric) {
    if (!hasAttributes(node))
        raiseMissing();
    const xml::Node* attribute = node.attribute(name);
    if (!attribute)
        raiseMissing();
    return valueText(attribute->value(), numeric);
}

NodePtr attributeNode(const xml::Node& node, int32_t position) {
    if (!hasAttributes(node))
        raiseMissing();
    return attributeAt(node, position);
}

QString childAttributeValue(const xml::Node* node, int16_t child, int32_t attribute, bool numeric) {
    const xml::Node* element = elementChild(node, child);
    return element ? attributeValue(*element, attribute, numeric) : QString();
}

bool childAttributeFlag(const xml::Node* node, int16_t child, const QString& name) {
    try {
        const xml::Node* element = elementChild(node, child);
        if (!element)
            return false;
        // A value that cBool cannot convert, such as "abc", raises and ends in the catch just as a
        // missing attribute does.
        return vb::cBool(com::Variant(namedAttributeValue(*element, name, false)));
    } catch (const com::Error&) {
        return false;
    }
}

QString childText(const xml::Node* node, int16_t child, bool asText) {
    if (!node)
        return {};
    const NodePtr found = childNode(*node, child);
    if (!found)
        return {};
    return valueText(found->text(), !asText);
}

NodePtr childAttributeNode(const xml::Node* node, int16_t child, int32_t attribute) {
    const xml::Node* element = elementChild(node, child);
    return element ? attributeNode(*element, attribute) : nullptr;
}

void initializeDocument(xml::Document& document) {
    document.setAsync(true);
    document.setPreserveWhiteSpace(false);
    document.setValidateOnParse(true);
    // Must be the first node appended, because the root is expected at position 1.
    addXmlDeclaration(document, QStringLiteral("1.0"));
}

void addXmlDeclaration(xml::Document& document, const QString& version) {
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"%1\" encoding=\"UTF-8\"").arg(version)));
}

com::Ptr<xml::Document> newSettingsDocument() {
    auto document = com::makeObject<xml::Document>();
    initializeDocument(*document);
    return document;
}

com::Ptr<xml::Document> documentOf(const com::Variant& argument) {
    const com::Variant& value = argument.value();
    if (!value.isObject() || !value.toObject())
        return nullptr;
    return value.toObject().query<xml::Document>();
}

int32_t toLong(const QString& text) {
    const com::Variant value(text);
    return vb::isNumeric(value) ? vb::cLng(value) : 0;
}

bool isWholeNumber(const QString& text) {
    try {
        const com::Variant value(text);
        if (!vb::isNumeric(value))
            return false;
        int32_t number = 0;
        try {
            number = vb::cLng(value);
        } catch (const com::Error&) {
            // A number beyond 32 bits counts as 0, so 99999999999 compares length 1 with 11 and is
            // rejected without an error.
            number = 0;
        }
        // Lengths are compared, not texts: "015" converts to 15 (2 against 3) and fails, while
        // "1e2" converts to 100 (3 against 3) and passes.
        return QString::number(number).size() == text.size();
    } catch (const com::Error&) {
        return false;
    }
}

bool fileExists(const QString& path) {
    // QFileInfo follows links, so a link whose target is gone does not count as a file.
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

}  // namespace notification
