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
    const com::Unknown* identity = object.identity();
    std::unique_lock lock(m_mutex);
    if (const auto found = m_ids.find(identity); found != m_ids.end()) {
        ++m_entries.at(found->second).references;
        return found->second;
    }
    const int64_t id = m_next++;
    m_entries.emplace(id, Entry{object, com::Ptr<com::Dispatchable>(dynamic_cast<com::Dispatchable*>(object.get())), 1});
    m_ids.emplace(identity, id);
    return id;
}

const HandleTable::Entry& HandleTable::entry(int64_t id) const {
    if (id == 0)
        throw HandleError(HandleFault::Null);
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        throw HandleError(HandleFault::Unknown);
    return found->second;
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
    com::Ptr<com::Dispatchable> object = findDispatchable(id);
    if (!object->queryInterface(iid))
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

com::Ptr<com::Unknown> HandleTable::find(int64_t id, const com::Guid& iid) const {
    com::Ptr<com::Unknown> object = com::query(find(id), iid);
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

bool HandleTable::release(int64_t id) {
    com::Ptr<com::Unknown> last;  // released outside the lock
    std::unique_lock lock(m_mutex);
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    if (--found->second.references == 0) {
        last = std::move(found->second.object);
        m_ids.erase(last.identity());
        m_entries.erase(found);
    }
    return true;
}

size_t HandleTable::size() const {
    std::shared_lock lock(m_mutex);
    return m_entries.size();
}

}  // namespace jeltan
