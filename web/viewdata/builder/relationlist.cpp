/*
 * Keeps relations in order of arrival and drops a later one with the same derived key. A few
 * relations are compared by scanning, more of them through a hash set. When the set exists it
 * holds the keys of the items from m_checkedFrom on, so the three members have to change together.
 */
#include "builder/relationlist.h"

#include <algorithm>
#include <cstddef>

namespace vlipos {

namespace {
// Up to this many relations a scan is quicker than a set.
constexpr size_t kScannedRelations = 16;

uint64_t keyOf(const RelElemData& relation) {
    return derivedKeyNumber(relation.getExtProjKey(), relation.getKey());
}
}  // namespace

bool RelationList::held(uint64_t key) const {
    if (m_keySet)
        return m_keySet->contains(key);
    return std::any_of(m_items.begin() + std::ptrdiff_t(m_checkedFrom), m_items.end(),
                       [key](const com::Ptr<RelElemData>& relation) { return keyOf(*relation) == key; });
}

void RelationList::add(const com::Ptr<RelElemData>& relation) {
    if (!relation)
        return;
    const uint64_t key = keyOf(*relation);
    if (held(key))
        return;
    m_items.push_back(relation);
    if (m_keySet) {
        // The 17th checked relation builds the set; it is in m_items by now, so the loop covers it
        // too.
        m_keySet->insert(key);
    } else if (m_items.size() - m_checkedFrom > kScannedRelations) {
        m_keySet = std::make_unique<std::unordered_set<uint64_t>>();
        for (auto it = m_items.begin() + std::ptrdiff_t(m_checkedFrom); it != m_items.end(); ++it)
            m_keySet->insert(keyOf(**it));
    }
}

void RelationList::reorder(std::vector<com::Ptr<RelElemData>> items) {
    m_items = std::move(items);
    // After reordering 5 items the mark is 5, and the next add scans an empty range.
    m_checkedFrom = m_items.size();
    m_keySet.reset();
}

void RelationList::clear() {
    std::vector<com::Ptr<RelElemData>>().swap(m_items);
    m_checkedFrom = 0;
    m_keySet.reset();
}

}  // namespace vlipos
