#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"
#include "com/object.h"

#include "jeltan/identitymap.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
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
// are never reused, so a released handle stays unknown.
//
// Lookups take no lock: an id is a slot index and the slot's generation, and
// a lookup pins the slot (one compare-and-swap on its state, which holds the
// generation, whether the handle lives and the pins) for as long as the
// caller uses the object. A release while a slot is pinned ends the handle at
// once (new lookups refuse it) and leaves the object to the last unpin.
// New handles, handing out an object that has a handle already and releases
// go through the identity map under a lock.
//
// Calls from Java into one object come one at a time, as calls into an
// apartment from other threads do: enter pins the slot and takes the object
// for the call (one compare-and-swap, the same word), so another thread's
// enter waits until the call has ended. A call that comes back into the same
// object on the thread that holds it goes on.
class HandleTable {
    struct Entry;

public:
    // Whether a pin holds the object for a call (enter) or only keeps it (a lookup).
    enum class Hold : bool { Kept, Call };

    // A slot pinned by a lookup or for a call: the object stays alive and in
    // the slot until the pin goes; a call's pin lets the next call in when it
    // goes. Move-only.
    class Pinned {
    public:
        Pinned() noexcept = default;
        Pinned(Pinned&& other) noexcept
            : m_table(other.m_table), m_entry(std::exchange(other.m_entry, nullptr)), m_object(other.m_object),
              m_hold(other.m_hold) {}
        Pinned& operator=(Pinned other) noexcept {
            std::swap(m_table, other.m_table);
            std::swap(m_entry, other.m_entry);
            std::swap(m_object, other.m_object);
            std::swap(m_hold, other.m_hold);
            return *this;
        }
        ~Pinned() {
            if (m_entry)
                m_table->unpin(*m_entry, m_hold);
        }
        com::Dispatchable& operator*() const noexcept { return *m_object; }
        com::Dispatchable* operator->() const noexcept { return m_object; }
        // The object as it was handed out (the late-bound object may be null).
        com::Unknown* object() const noexcept { return m_entry->object.get(); }
        // The object's Dispatchable::dispatchIdKey, read when its handle was made.
        const void* dispatchIdKey() const noexcept { return m_entry->dispatchIdKey; }

    private:
        friend class HandleTable;
        Pinned(const HandleTable* table, Entry* entry, com::Dispatchable* object, Hold hold) noexcept
            : m_table(table), m_entry(entry), m_object(object), m_hold(hold) {}
        const HandleTable* m_table = nullptr;
        Entry* m_entry = nullptr;
        com::Dispatchable* m_object = nullptr;
        Hold m_hold = Hold::Kept;
    };

    static HandleTable& instance();
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The handle of object (0 for Nothing), counting one more Java reference.
    int64_t add(const com::Ptr<com::Unknown>& object);
    // The same for a late-bound object (no conversion to count); one given
    // as a temporary becomes the new handle's reference.
    int64_t addDispatchable(const com::Ptr<com::Dispatchable>& object);
    int64_t addDispatchable(com::Ptr<com::Dispatchable>&& object);
    // The object as interface iid; raises HandleError for 0, an unknown or
    // released id, or an object without that interface.
    com::Ptr<com::Unknown> find(int64_t id, const com::Guid& iid) const;
    com::Ptr<com::Unknown> find(int64_t id) const;
    // The object late-bound, checked as find(id[, iid]) is; an object that is
    // not late-bound counts as mistyped.
    com::Ptr<com::Dispatchable> findDispatchable(int64_t id) const;
    com::Ptr<com::Dispatchable> findDispatchable(int64_t id, const com::Guid& iid) const;
    // findDispatchable(id, iid) without counting a reference: the object
    // while the pin lasts. iid must be a static object (its address is kept
    // to skip the object's query next time).
    Pinned pinDispatchable(int64_t id, const com::Guid& iid) const {
        return checked(pinned(id), iid, Hold::Kept);
    }
    // pinDispatchable for a call into the object: waits while a call of
    // another thread holds it, then holds it until the pin goes.
    Pinned enterDispatchable(int64_t id, const com::Guid& iid) const {
        const auto [entry, hold] = entered(id);
        return checked(*entry, iid, hold);
    }
    // The same for an object of any interface (Pinned::object()).
    Pinned enter(int64_t id) const;
    // Drops one Java reference; false when the id is unknown.
    bool release(int64_t id);
    // Live handles, for tests.
    size_t size() const;

private:
    // state: the generation (high 32 bits), kLive, kHeld (a call holds the
    // object), kWaiting (another call waits for it) and the pins (low 29 bits).
    static constexpr uint64_t kLive = uint64_t(1) << 31;
    static constexpr uint64_t kHeld = uint64_t(1) << 30;
    static constexpr uint64_t kWaiting = uint64_t(1) << 29;
    static constexpr uint64_t kPins = kWaiting - 1;
    // Generations stay below 2^31 so that ids stay positive; a slot whose
    // generation would reach it is not used again.
    static constexpr uint32_t kLastGeneration = (uint32_t(1) << 31) - 1;
    struct Entry {
        std::atomic<uint64_t> state{0};
        int64_t references = 0;  // Java's, with the lock held
        com::Ptr<com::Unknown> object;
        // The same object late-bound (cast once), kept alive by object.
        com::Dispatchable* dispatchable = nullptr;
        const void* dispatchIdKey = nullptr;        // the late-bound object's
        // The interface id a lookup found last (the natives' ids are static
        // objects): asked again, the object's answer stands.
        std::atomic<const com::Guid*> answered{nullptr};
        // The thread whose call holds the object (kHeld), for its own calls back.
        std::atomic<pthread_t> holder{};
        uint32_t index = 0;  // set when the slot is first used
    };
    // Slots live in chunks that never move or go before the table (slot index
    // = chunk * kChunkSize + position), so a lookup reads them without a lock.
    static constexpr int kChunkBits = 12;
    static constexpr uint32_t kChunkSize = uint32_t(1) << kChunkBits;
    static constexpr uint32_t kMaxChunks = uint32_t(1) << 14;
    struct Chunk {
        Entry slots[kChunkSize];
    };
    // Released outside the lock (a proxy's release enters its apartment).
    using Freed = com::Ptr<com::Unknown>;

    Entry* slotOf(int64_t id) const noexcept;
    // The slot of id pinned; null when id is not a live handle.
    Entry* tryPin(int64_t id) const noexcept;
    // The same, raising HandleError.
    Entry& pinned(int64_t id) const;
    // The slot of id pinned and its object held for a call (Hold::Call), or
    // only pinned when this thread's call holds it already (Hold::Kept);
    // raises HandleError when id is not a live handle.
    std::pair<Entry*, Hold> entered(int64_t id) const;
    // entered's wait while another thread's call holds the object.
    std::pair<Entry*, Hold> enterHeld(Entry& entry, uint64_t generation) const;
    [[noreturn]] static void refuse(int64_t id);
    // A pin of entry as interface iid (HandleError when the object lacks it).
    Pinned checked(Entry& entry, const com::Guid& iid, Hold hold) const {
        // A kept answer was given by the late-bound object.
        if (entry.answered.load(std::memory_order_relaxed) == &iid)
            return Pinned(this, &entry, entry.dispatchable, hold);
        return checkedPin(entry, iid, hold);
    }
    // The interface check past the kept answer.
    Pinned checkedPin(Entry& entry, const com::Guid& iid, Hold hold) const;
    void unpin(Entry& entry, Hold hold = Hold::Kept) const noexcept;
    // The waiting calls woken when the holding one has ended.
    static void wakeWaiting(Entry& entry) noexcept;
    void endLastPin(Entry& entry, uint64_t state) const noexcept;
    // Takes the object of a slot nobody uses any more out of it and puts the
    // slot, one generation on, on the free list (with the lock held).
    Freed recycle(Entry& entry, uint64_t state) const;
    // The handle of identity counting one more reference, or a new one whose
    // entry fill(entry) gives its object.
    template <class Fill>
    int64_t insert(const com::Unknown* identity, Fill&& fill);
    template <class Object>
    int64_t insertDispatchable(Object&& object);
    // The slot a new handle takes (with the lock held; nothing is taken
    // until take(), which takes the slot nextSlot() gave, so that a failure
    // in between loses no slot).
    Entry& nextSlot();
    void take();

    mutable std::mutex m_mutex;
    const std::unique_ptr<std::atomic<Chunk*>[]> m_chunks;
    // With the lock held: slots used so far, slots free again, live handles' slots.
    uint32_t m_used = 0;
    mutable std::vector<uint32_t> m_free;
    IdentityMap<Entry*> m_byIdentity;
};

// The lookups' path, inline in the natives.

inline HandleTable::Entry* HandleTable::slotOf(int64_t id) const noexcept {
    const uint64_t position = uint64_t(id) & 0xffff'ffffu;
    if (id <= 0 || position == 0 || ((position - 1) >> kChunkBits) >= kMaxChunks)
        return nullptr;
    const uint64_t index = position - 1;
    Chunk* const chunk = m_chunks[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk ? &chunk->slots[index & (kChunkSize - 1)] : nullptr;
}

inline HandleTable::Entry* HandleTable::tryPin(int64_t id) const noexcept {
    Entry* const entry = slotOf(id);
    if (!entry)
        return nullptr;
    const uint64_t generation = uint64_t(id) >> 32;
    uint64_t state = entry->state.load(std::memory_order_relaxed);
    do {
        if ((state >> 32) != generation || !(state & kLive))
            return nullptr;
    } while (!entry->state.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                                 std::memory_order_relaxed));
    return entry;
}

inline HandleTable::Entry& HandleTable::pinned(int64_t id) const {
    Entry* const entry = tryPin(id);
    if (!entry)
        refuse(id);
    return *entry;
}

inline std::pair<HandleTable::Entry*, HandleTable::Hold> HandleTable::entered(int64_t id) const {
    Entry* const entry = slotOf(id);
    if (!entry)
        refuse(id);
    const uint64_t generation = uint64_t(id) >> 32;
    uint64_t state = entry->state.load(std::memory_order_relaxed);
    do {
        if ((state >> 32) != generation || !(state & kLive))
            refuse(id);
        if (state & kHeld)
            return enterHeld(*entry, generation);
    } while (!entry->state.compare_exchange_weak(state, state + 1 + kHeld, std::memory_order_acquire,
                                                 std::memory_order_relaxed));
    entry->holder.store(pthread_self(), std::memory_order_relaxed);
    return {entry, Hold::Call};
}

inline void HandleTable::unpin(Entry& entry, Hold hold) const noexcept {
    const uint64_t ended = hold == Hold::Call ? 1 + kHeld : 1;
    if (hold == Hold::Call)
        entry.holder.store(pthread_t{}, std::memory_order_relaxed);
    const uint64_t state = entry.state.fetch_sub(ended, std::memory_order_acq_rel) - ended;
    if (hold == Hold::Call && (state & kWaiting))
        wakeWaiting(entry);
    if ((state & (kLive | kPins)) == 0)
        endLastPin(entry, state);
}

}  // namespace jeltan
