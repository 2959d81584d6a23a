#pragma once

#include "com/dispatchable.h"
#include "com/object.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace com::remote {

// The objects of one apartment that peers hold, each with the number of
// references handed out and not yet released (over every connection). An
// object keeps its id while it stays exported; ids are never reused.
class ExportTable {
public:
    // Adds count references to the object's entry; its id.
    uint64_t add(const Ptr<Dispatchable>& object, uint64_t count = 1);
    // Nothing when the id is not (or no longer) exported.
    Ptr<Dispatchable> find(uint64_t id) const;
    // Takes count references away; the entry (and its hold on the object)
    // goes with the last one. Calls the emptied callback when no entry is left.
    void release(uint64_t id, uint64_t count) noexcept;
    uint64_t referenceCount() const noexcept { return m_total; }
    size_t size() const noexcept { return m_byId.size(); }
    void setEmptiedCallback(std::function<void()> callback) { m_emptied = std::move(callback); }

private:
    struct Entry {
        Ptr<Dispatchable> object;
        uint64_t references = 0;
    };
    std::unordered_map<uint64_t, Entry> m_byId;
    std::unordered_map<const Unknown*, uint64_t> m_byIdentity;
    uint64_t m_nextId = 1;
    uint64_t m_total = 0;
    std::function<void()> m_emptied;
};

}  // namespace com::remote
