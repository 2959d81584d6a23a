#include "builder/relationlist.h"

#include <algorithm>

namespace vlipos {

namespace {
// Up to this many keys a scan is quicker than a set.
constexpr size_t kScannedKeys = 16;
}  // namespace

bool RelationList::held(uint64_t key) const {
    if (m_keySet)
        return m_keySet->contains(key);
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

void RelationList::add(const com::Ptr<RelElemData>& relation) {
    if (!relation)
        return;
    const uint64_t key = derivedKeyNumber(relation->getExtProjKey(), relation->getKey());
    if (held(key))
        return;
    if (m_keySet) {
        m_keySet->insert(key);
    } else {
        m_keys.push_back(key);
        if (m_keys.size() > kScannedKeys) {
            m_keySet = std::make_unique<std::unordered_set<uint64_t>>(m_keys.begin(), m_keys.end());
            m_keys = {};
        }
    }
    m_items.push_back(relation);
}

void RelationList::reorder(std::vector<com::Ptr<RelElemData>> items) {
    m_items = std::move(items);
    m_keys.clear();
    m_keySet.reset();
}

void RelationList::clear() {
    std::vector<com::Ptr<RelElemData>>().swap(m_items);
    std::vector<uint64_t>().swap(m_keys);
    m_keySet.reset();
}

}  // namespace vlipos
