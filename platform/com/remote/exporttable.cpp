/*
 * Counts the references peers hold on exported objects, in two maps that change together: id to
 * entry, and object identity to id. add finds or makes the entry, release lowers its count and
 * drops it at zero.
 */
#include "com/remote/exporttable.h"

namespace com::remote {

uint64_t ExportTable::add(const Ptr<Dispatchable>& object, uint64_t count) {
    const Unknown* identity = object.identity();
    auto known = m_byIdentity.find(identity);
    uint64_t id;
    if (known != m_byIdentity.end()) {
        id = known->second;
    } else {
        id = m_nextId++;
        m_byId.emplace(id, Entry{object, 0});
        m_byIdentity.emplace(identity, id);
    }
    m_byId[id].references += count;
    m_total += count;
    return id;
}

Ptr<Dispatchable> ExportTable::find(uint64_t id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? Ptr<Dispatchable>() : it->second.object;
}

void ExportTable::release(uint64_t id, uint64_t count) noexcept {
    const auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    // Capped at what the entry has: releasing 5 of 3 takes 3, so neither counter wraps below zero.
    const uint64_t taken = std::min(count, it->second.references);
    it->second.references -= taken;
    m_total -= taken;
    if (it->second.references > 0)
        return;
    // The tables are consistent before the object goes: its destructor may
    // run any code, this table included.
    Ptr<Dispatchable> last = std::move(it->second.object);
    m_byIdentity.erase(last.identity());
    m_byId.erase(it);
    // The callback check comes after this, as the destructor may have added entries.
    last.reset();
    if (m_byId.empty() && m_emptied)
        m_emptied();
}

}  // namespace com::remote
