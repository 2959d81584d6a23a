#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"
#include "com/object.h"

#include <cstdint>
#include <exception>
#include <shared_mutex>
#include <unordered_map>

namespace jeltan {

// Why a handle was refused.
enum class HandleFault { Null, Unknown, WrongInterface };

class HandleError : public std::exception {
public:
    explicit HandleError(HandleFault fault) noexcept : m_fault(fault) {}
    HandleFault fault() const noexcept { return m_fault; }
    const char* what() const noexcept override;

private:
    HandleFault m_fault;
};

// The handles Java holds for COM objects, one table for the process and every
// bridge library in it. An id is a counted reference to one object: handing
// out an object that already has a handle gives the same id and counts one
// more reference; release drops one and the last one ends the handle. Ids
// start at 1 and are never reused, so a released handle stays unknown.
// Thread-safe.
class HandleTable {
public:
    static HandleTable& instance();
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The handle of object (0 for Nothing), counting one more Java reference.
    int64_t add(const com::Ptr<com::Unknown>& object);
    // The object as interface iid; raises HandleError for 0, an unknown or
    // released id, or an object without that interface.
    com::Ptr<com::Unknown> find(int64_t id, const com::Guid& iid) const;
    com::Ptr<com::Unknown> find(int64_t id) const;
    // The object late-bound, checked as find(id[, iid]) is; an object that is
    // not late-bound counts as mistyped.
    com::Ptr<com::Dispatchable> findDispatchable(int64_t id) const;
    com::Ptr<com::Dispatchable> findDispatchable(int64_t id, const com::Guid& iid) const;
    // Drops one Java reference; false when the id is unknown.
    bool release(int64_t id);
    // Live handles, for tests.
    size_t size() const;

private:
    struct Entry {
        com::Ptr<com::Unknown> object;
        com::Ptr<com::Dispatchable> dispatchable;  // the same object, cast once
        int64_t references = 0;
    };
    const Entry& entry(int64_t id) const;  // with the lock held

    mutable std::shared_mutex m_mutex;
    std::unordered_map<int64_t, Entry> m_entries;
    std::unordered_map<const com::Unknown*, int64_t> m_ids;
    int64_t m_next = 1;
};

}  // namespace jeltan
