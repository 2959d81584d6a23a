#pragma once

#include "xml/node.h"

#include "com/dispatch.h"

namespace xml {

// An element's attributes, live, in the order they were set or parsed.
class NamedNodeMap final : public com::AutomationObject<NamedNodeMap> {
public:
    explicit NamedNodeMap(com::Ptr<Node> element) : m_element(std::move(element)) {}

    int32_t length() const { return int32_t(m_element->attributeNodes().size()); }
    // The attribute at the position, or Nothing past either end.
    com::Ptr<Node> item(int32_t index) const;
    // By exact name (case counts), or Nothing.
    com::Ptr<Node> getNamedItem(const QString& name) const;
    com::Ptr<Node> removeNamedItem(const QString& name);
    com::Ptr<com::Dispatchable> newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Node> m_element;
};

}  // namespace xml
