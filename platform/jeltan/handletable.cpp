#include "jeltan/handletable.h"

#include <mutex>

namespace jeltan {

const char* HandleError::what() const noexcept {
    switch (m_fault) {
    case HandleFault::Null:
        return "Null handle";
    case HandleFault::Unknown:
        return "Unknown or released handle";
    case HandleFault::WrongInterface:
        return "Handle of an object without this interface";
    }
    return "Invalid handle";
}

HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

int64_t HandleTable::add(const com::Ptr<com::Unknown>& object) {
    if (!object)
        return 0;
    if (const int64_t id = addExisting(object.identity()))
        return id;
    return insert(object, com::Ptr<com::Dispatchable>(dynamic_cast<com::Dispatchable*>(object.get())));
}

int64_t HandleTable::addDispatchable(const com::Ptr<com::Dispatchable>& object) {
    if (!object)
        return 0;
    if (const int64_t id = addExisting(object.identity()))
        return id;
    return insert(com::Ptr<com::Unknown>(object), object);
}

int64_t HandleTable::addExisting(const com::Unknown* identity) const {
    std::shared_lock lock(m_mutex);
    const auto found = m_byIdentity.find(identity);
    if (found == m_byIdentity.end())
        return 0;
    found->second.references.fetch_add(1, std::memory_order_relaxed);
    return found->second.id;
}

int64_t HandleTable::insert(const com::Ptr<com::Unknown>& object, com::Ptr<com::Dispatchable> dispatchable) {
    const com::Unknown* identity = object.identity();
    std::unique_lock lock(m_mutex);
    // The chunk of the next id first: nothing below can fail once the entry is made.
    const int64_t id = m_next;
    const size_t chunk = size_t(id - 1) >> kChunkBits;
    if (chunk >= m_chunks.size())
        m_chunks.resize(chunk + 1);
    if (!m_chunks[chunk])
        m_chunks[chunk] = std::make_unique<Chunk>();
    const auto [found, created] = m_byIdentity.try_emplace(identity);
    Entry& entry = found->second;
    if (!created) {
        entry.references.fetch_add(1, std::memory_order_relaxed);
        return entry.id;
    }
    entry.id = id;
    entry.object = object;
    entry.dispatchable = std::move(dispatchable);
    m_chunks[chunk]->slots[size_t(id - 1) & (kChunkSize - 1)] = &entry;
    ++m_chunks[chunk]->live;
    ++m_next;
    return id;
}

HandleTable::Entry* HandleTable::slotOf(int64_t id) const noexcept {
    if (id <= 0)
        return nullptr;
    const size_t chunk = size_t(id - 1) >> kChunkBits;
    if (chunk >= m_chunks.size() || !m_chunks[chunk])
        return nullptr;
    return m_chunks[chunk]->slots[size_t(id - 1) & (kChunkSize - 1)];
}

const HandleTable::Entry& HandleTable::entry(int64_t id) const {
    if (id == 0)
        throw HandleError(HandleFault::Null);
    const Entry* const found = slotOf(id);
    if (!found)
        throw HandleError(HandleFault::Unknown);
    return *found;
}

com::Ptr<com::Unknown> HandleTable::find(int64_t id) const {
    std::shared_lock lock(m_mutex);
    return entry(id).object;
}

com::Ptr<com::Dispatchable> HandleTable::findDispatchable(int64_t id) const {
    com::Ptr<com::Dispatchable> object;
    {
        std::shared_lock lock(m_mutex);
        object = entry(id).dispatchable;
    }
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

com::Ptr<com::Dispatchable> HandleTable::findDispatchable(int64_t id, const com::Guid& iid) const {
    com::Ptr<com::Dispatchable> object;
    bool answered = false;
    {
        std::shared_lock lock(m_mutex);
        const Entry& found = entry(id);
        object = found.dispatchable;
        answered = found.answered.load(std::memory_order_relaxed) == &iid;
    }
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    if (answered)
        return object;
    if (!object->queryInterface(iid))
        throw HandleError(HandleFault::WrongInterface);
    std::shared_lock lock(m_mutex);
    if (const Entry* const found = slotOf(id))
        found->answered.store(&iid, std::memory_order_relaxed);
    return object;
}

com::Ptr<com::Unknown> HandleTable::find(int64_t id, const com::Guid& iid) const {
    com::Ptr<com::Unknown> object = com::query(find(id), iid);
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

bool HandleTable::release(int64_t id) {
    // Released outside the lock (a proxy's release enters its apartment).
    com::Ptr<com::Unknown> last;
    com::Ptr<com::Dispatchable> lastCast;
    std::unique_lock lock(m_mutex);
    Entry* const found = slotOf(id);
    if (!found)
        return false;
    if (found->references.fetch_sub(1, std::memory_order_relaxed) == 1) {
        last = std::move(found->object);
        lastCast = std::move(found->dispatchable);
        const size_t chunk = size_t(id - 1) >> kChunkBits;
        m_chunks[chunk]->slots[size_t(id - 1) & (kChunkSize - 1)] = nullptr;
        // A chunk all of whose ids were handed out and released goes.
        if (--m_chunks[chunk]->live == 0 && chunk < size_t(m_next - 1) >> kChunkBits)
            m_chunks[chunk].reset();
        m_byIdentity.erase(last.identity());
    }
    return true;
}

size_t HandleTable::size() const {
    std::shared_lock lock(m_mutex);
    return m_byIdentity.size();
}

}  // namespace jeltan
