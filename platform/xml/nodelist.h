#pragma once

#include "xml/node.h"

#include "com/dispatch.h"

#include <span>
#include <vector>

namespace xml {

// A list of nodes: a node's children, live, or the result of a selection,
// fixed when it was made. Positions count from 0.
class NodeList final : public com::AutomationObject<NodeList> {
public:
    explicit NodeList(com::Ptr<Node> parent) : m_parent(std::move(parent)) {}
    explicit NodeList(std::vector<com::Ptr<Node>> nodes) : m_nodes(std::move(nodes)) {}

    int32_t length() const;
    // The node at the position, or Nothing past either end.
    com::Ptr<Node> item(int32_t index) const;
    com::Ptr<com::Dispatchable> newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::span<const com::Ptr<Node>> nodes() const {
        if (m_parent)
            return {m_parent->children().begin(), m_parent->children().end()};
        return m_nodes;
    }

    com::Ptr<Node> m_parent;
    std::vector<com::Ptr<Node>> m_nodes;
};

}  // namespace xml
