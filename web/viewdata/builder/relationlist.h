#pragma once

#include "builder/relelemdata.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vlipos {

// A record's relations of one direction in order, each derived key once. A reordered list holds
// its relations under their sort keys: only relations added since are checked against each other.
class RelationList {
public:
    // Adds at the end unless a relation of the same derived key is held; Nothing is ignored.
    void add(const com::Ptr<RelElemData>& relation);
    const std::vector<com::Ptr<RelElemData>>& items() const { return m_items; }
    int32_t count() const { return int32_t(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    // The same relations in a new order.
    void reorder(std::vector<com::Ptr<RelElemData>> items);
    void clear();

private:
    bool held(uint64_t key) const;

    std::vector<com::Ptr<RelElemData>> m_items;
    // The first relation an add is checked against.
    size_t m_checkedFrom = 0;
    // The derived-key numbers of the relations checked, once there are many of them.
    std::unique_ptr<std::unordered_set<uint64_t>> m_keySet;
};

}  // namespace vlipos
