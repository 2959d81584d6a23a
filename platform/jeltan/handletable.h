#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"
#include "com/object.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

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
// Thread-safe and read-mostly: lookups, and handing out an object that has a
// handle already, share the lock; only new handles and releases take it alone.
class HandleTable {
public:
    static HandleTable& instance();
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The handle of object (0 for Nothing), counting one more Java reference.
    int64_t add(const com::Ptr<com::Unknown>& object);
    // The same for a late-bound object (no conversion to count).
    int64_t addDispatchable(const com::Ptr<com::Dispatchable>& object);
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
        int64_t id = 0;
        com::Ptr<com::Unknown> object;
        com::Ptr<com::Dispatchable> dispatchable;  // the same object, cast once
        // Counted up under the shared lock, down under the exclusive one.
        mutable std::atomic<int64_t> references{1};
        // The interface id a lookup found last (the natives' ids are static
        // objects): asked again, the object's answer stands.
        mutable std::atomic<const com::Guid*> answered{nullptr};
    };
    // Ids index a directory of fixed chunks (id - 1 = chunk * kChunkSize +
    // slot): a lookup is two loads. A chunk goes once all its ids were handed
    // out and released; the directory keeps a null pointer in its place.
    static constexpr int kChunkBits = 12;
    static constexpr size_t kChunkSize = size_t(1) << kChunkBits;
    struct Chunk {
        std::array<Entry*, kChunkSize> slots{};
        size_t live = 0;
    };
    const Entry& entry(int64_t id) const;  // with the lock held
    // The handle of an object that has one, counting one more reference; 0
    // when it has none.
    int64_t addExisting(const com::Unknown* identity) const;
    int64_t insert(const com::Ptr<com::Unknown>& object, com::Ptr<com::Dispatchable> dispatchable);
    Entry* slotOf(int64_t id) const noexcept;

    mutable std::shared_mutex m_mutex;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    // Owns the entries (a node each: the chunks' pointers stay valid until it is erased).
    std::unordered_map<const com::Unknown*, Entry> m_byIdentity;
    int64_t m_next = 1;
};

}  // namespace jeltan
