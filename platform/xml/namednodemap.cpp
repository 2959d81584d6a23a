/*
 * Serves an element's attributes by position, name or enumeration, asking the element on each call
 * and keeping no copy of its own. Removal goes through the element, which also clears the
 * attribute's parent link.
 */
#include "xml/namednodemap.h"

#include "com/enumerator.h"

namespace xml {

com::Ptr<Node> NamedNodeMap::item(int32_t index) const {
    const auto& all = m_element->attributeNodes();
    // The sign is tested first, since -1 cast to size_t would be huge. With two attributes, 0 and
    // 1 are valid and 2 gives nullptr.
    return index < 0 || size_t(index) >= all.size() ? nullptr : all[size_t(index)];
}

com::Ptr<Node> NamedNodeMap::getNamedItem(const QString& name) const { return m_element->getAttributeNode(name); }

com::Ptr<Node> NamedNodeMap::removeNamedItem(const QString& name) {
    // This reference keeps the attribute alive for the caller once the element has dropped its
    // own.
    com::Ptr<Node> found = m_element->getAttributeNode(name);
    if (found)
        m_element->removeAttribute(name);
    return found;
}

com::Ptr<com::Dispatchable> NamedNodeMap::newEnum() const {
    const auto& all = m_element->attributeNodes();
    // The enumerator gets its own vector, so removing attributes during a loop does not shift the
    // walk.
    return com::makeObject<com::VariantEnumerator>(std::vector<com::Variant>(all.begin(), all.end()));
}

const com::DispatchTable& NamedNodeMap::dispatchTable() {
    static const auto table = com::DispatchTable::of<NamedNodeMap>(QStringLiteral("IXMLDOMNamedNodeMap"))
        .get("item", &NamedNodeMap::item, com::kDispIdValue)
        .get("length", &NamedNodeMap::length)
        .method("getNamedItem", &NamedNodeMap::getNamedItem)
        .method("removeNamedItem", &NamedNodeMap::removeNamedItem)
        .method("_NewEnum", &NamedNodeMap::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace xml
