/*
 * Gives out 64-bit ids for COM objects and turns the ids back into objects. An id joins a slot's
 * index with its generation, so an id kept after its slot was reused no longer matches. Adding,
 * releasing and recycling take the mutex, while calls pin the entry through its atomic state word,
 * which packs generation, flags and pin count. A released handle refuses new calls at once, but
 * its object goes with the last pin.
 */
#include "jeltan/handletable.h"

#include <mutex>
#include <stdexcept>

namespace jeltan {
namespace {
int64_t idOf(uint32_t index, uint64_t state) noexcept {
    // The index is stored plus one so that no handle is 0: slot 0 at generation 3 gives
    // 0x300000001.
    return int64_t((state >> 32) << 32 | (uint64_t(index) + 1));
}

// One round of a spin wait, easy on the core's other thread.
void pauseSpin() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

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
    // Never destroyed: at the process's end the objects Java still holds are left as they are,
    // not released into libraries whose own statics may be gone already.
    static HandleTable& table = *new HandleTable;
    return table;
}

// The trailing () starts each chunk pointer at null, which nextSlot takes as not yet allocated.
HandleTable::HandleTable() : m_chunks(new std::atomic<Chunk*>[kMaxChunks]()) {}

HandleTable::~HandleTable() {
    for (uint32_t chunk = 0; chunk < kMaxChunks; ++chunk)
        delete m_chunks[chunk].load(std::memory_order_relaxed);
}

int64_t HandleTable::add(const com::Ptr<com::Unknown>& object) {
    if (!object)
        return 0;
    return insert(object.identity(), [&](Entry& entry) {
        entry.object = object;
        entry.dispatchable = dynamic_cast<com::Dispatchable*>(object.get());
    });
}

int64_t HandleTable::addDispatchable(const com::Ptr<com::Dispatchable>& object) {
    return insertDispatchable(object);
}

int64_t HandleTable::addDispatchable(com::Ptr<com::Dispatchable>&& object) {
    return insertDispatchable(std::move(object));
}

// Copies object into a new entry, or moves it there when it is a temporary.
template <class Object>
int64_t HandleTable::insertDispatchable(Object&& object) {
    if (!object)
        return 0;
    return insert(object.identity(), [&](Entry& entry) {
        // Read before the next line, where moving a temporary empties object.
        entry.dispatchable = object.get();
        entry.object = com::Ptr<com::Unknown>(std::forward<Object>(object));
    });
}

// Picks a slot without claiming it; take() then claims the same one under the same lock. A throw
// here leaves the free list and m_used unchanged.
HandleTable::Entry& HandleTable::nextSlot() {
    if (!m_free.empty()) {
        const uint32_t index = m_free.back();
        return m_chunks[index >> kChunkBits].load(std::memory_order_relaxed)->slots[index & (kChunkSize - 1)];
    }
    const uint32_t chunk = m_used >> kChunkBits;
    if (chunk == kMaxChunks)
        throw std::length_error("Too many live handles");
    Chunk* slots = m_chunks[chunk].load(std::memory_order_relaxed);
    if (!slots) {
        slots = new Chunk;
        // Release order lets a thread that loads the pointer with acquire, without the lock, see
        // the slots constructed.
        m_chunks[chunk].store(slots, std::memory_order_release);
    }
    Entry& entry = slots->slots[m_used & (kChunkSize - 1)];
    entry.index = m_used;
    return entry;
}

void HandleTable::take() {
    if (!m_free.empty())
        m_free.pop_back();
    else
        ++m_used;
}

// Found or made under one lock taking, with one probe of the identity map.
template <class Fill>
int64_t HandleTable::insert(const com::Unknown* identity, Fill&& fill) {
    std::lock_guard lock(m_mutex);
    Entry*& known = m_byIdentity[identity];
    if (known) {
        // Each add counts, so an object added twice needs two releases.
        ++known->references;
        return idOf(known->index, known->state.load(std::memory_order_relaxed));
    }
    Entry* slot = nullptr;
    try {
        slot = &nextSlot();
    } catch (...) {
        // No slot for it: the identity names no handle.
        m_byIdentity.remove(identity);
        throw;
    }
    known = slot;
    Entry& entry = *slot;
    take();
    fill(entry);
    entry.dispatchIdKey = entry.dispatchable ? entry.dispatchable->dispatchIdKey() : nullptr;
    // The slot may have served another object, whose remembered interface must not answer for this
    // one.
    entry.answered.store(nullptr, std::memory_order_relaxed);
    entry.references = 1;
    // A free slot has no pins (nothing pins a slot that is not live).
    const uint64_t state = entry.state.load(std::memory_order_relaxed) | kLive;
    // Stored last, so that a thread seeing the entry live through an acquire also sees the fields
    // above.
    entry.state.store(state, std::memory_order_release);
    return idOf(entry.index, state);
}

HandleTable::Pinned HandleTable::enter(int64_t id) const {
    const auto [entry, hold] = entered(id);
    return Pinned(this, entry, entry->dispatchable, hold);
}

// Spins a little (calls are short), then sleeps until the holder's call ends.
std::pair<HandleTable::Entry*, HandleTable::Hold> HandleTable::enterHeld(Entry& entry, uint64_t generation) const {
    constexpr int kSpins = 64;
    int spins = 0;
    uint64_t state = entry.state.load(std::memory_order_relaxed);
    for (;;) {
        // Checked again each round: the handle may be released, or its slot reused, while this
        // thread waits.
        if ((state >> 32) != generation || !(state & kLive))
            throw HandleError(HandleFault::Unknown);
        if (!(state & kHeld)) {
            // One exchange adds a pin and sets the held flag, known to be clear here. On failure
            // state is reloaded and the loop decides afresh.
            if (entry.state.compare_exchange_weak(state, state + 1 + kHeld, std::memory_order_acquire,
                                                  std::memory_order_relaxed)) {
                entry.holder.store(pthread_self(), std::memory_order_relaxed);
                return {&entry, Hold::Call};
            }
            continue;
        }
        // Only this thread writes itself as the holder, and clears it before letting go.
        if (pthread_equal(entry.holder.load(std::memory_order_relaxed), pthread_self())) {
            // A nested call by the holder adds just a pin, since waiting would block it on itself.
            // Kept tells it apart from the outer Call, which took the hold.
            if (entry.state.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                                  std::memory_order_relaxed))
                return {&entry, Hold::Kept};
            continue;
        }
        if (spins < kSpins) {
            ++spins;
            pauseSpin();
            state = entry.state.load(std::memory_order_relaxed);
            continue;
        }
        if (!(state & kWaiting) && !entry.state.compare_exchange_weak(state, state | kWaiting, std::memory_order_relaxed))
            continue;
        // Returns at once if the state has changed since it was read, so a wake-up just before
        // this line is not lost.
        entry.state.wait(state | kWaiting, std::memory_order_relaxed);
        state = entry.state.load(std::memory_order_relaxed);
    }
}

void HandleTable::wakeWaiting(Entry& entry) noexcept {
    entry.state.fetch_and(~kWaiting, std::memory_order_relaxed);
    entry.state.notify_all();
}

void HandleTable::refuse(int64_t id) {
    throw HandleError(id == 0 ? HandleFault::Null : HandleFault::Unknown);
}

// The last pin of a released handle.
void HandleTable::endLastPin(Entry& entry, uint64_t state) const noexcept {
    // Declared outside the lock's scope, so the object is let go once the mutex is free; a
    // destructor that uses this table then finds it unlocked.
    Freed freed;
    try {
        std::unique_lock lock(m_mutex);
        freed = recycle(entry, state);
    } catch (...) {
    }
}

HandleTable::Freed HandleTable::recycle(Entry& entry, uint64_t state) const {
    Freed freed = std::move(entry.object);
    entry.dispatchable = nullptr;
    const uint64_t generation = state >> 32;
    // A slot at its last generation is retired, since wrapping round would make old ids match
    // again.
    if (generation == kLastGeneration)
        return freed;
    // Flags and pins become zero and the generation moves on: ids of generation 3 are refused once
    // the slot is at 4.
    entry.state.store((generation + 1) << 32, std::memory_order_release);
    try {
        m_free.push_back(entry.index);
    } catch (...) {
        // The slot stays unused.
    }
    return freed;
}

com::Ptr<com::Unknown> HandleTable::find(int64_t id) const {
    Entry& entry = pinned(id);
    com::Ptr<com::Unknown> object = entry.object;
    unpin(entry);
    return object;
}

HandleTable::Pinned HandleTable::checkedPin(Entry& entry, const com::Guid& iid, Hold hold) const {
    // Pinned takes over the pin before the check, so the throw below passes through its
    // destructor.
    Pinned pinned(this, &entry, entry.dispatchable, hold);
    if (!pinned.m_object || !pinned->queryInterface(iid))
        throw HandleError(HandleFault::WrongInterface);
    // Stores the address, not the Guid, so iid has to outlive the entry's use of it.
    entry.answered.store(&iid, std::memory_order_relaxed);
    return pinned;
}

com::Ptr<com::Dispatchable> HandleTable::findDispatchable(int64_t id) const {
    Entry& entry = pinned(id);
    com::Ptr<com::Dispatchable> object(entry.dispatchable);
    // Unpinned before the check, because the throw would skip it.
    unpin(entry);
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

com::Ptr<com::Dispatchable> HandleTable::findDispatchable(int64_t id, const com::Guid& iid) const {
    const Pinned pinned = pinDispatchable(id, iid);
    return com::Ptr<com::Dispatchable>(pinned.operator->());
}

com::Ptr<com::Unknown> HandleTable::find(int64_t id, const com::Guid& iid) const {
    com::Ptr<com::Unknown> object = com::query(find(id), iid);
    if (!object)
        throw HandleError(HandleFault::WrongInterface);
    return object;
}

bool HandleTable::release(int64_t id) {
    Freed freed;
    std::unique_lock lock(m_mutex);
    Entry* const entry = slotOf(id);
    if (!entry)
        return false;
    const uint64_t state = entry->state.load(std::memory_order_relaxed);
    if ((state >> 32) != uint64_t(id) >> 32 || !(state & kLive))
        return false;
    if (--entry->references != 0)
        return true;
    // The handle ends now; its object goes with the last pin.
    m_byIdentity.remove(entry->object.identity());
    // Clearing the flag and reading the pins is one atomic step, so either this thread recycles
    // the slot or the last pin does, not both. The identity is already gone: adding the object
    // again meanwhile makes a new id.
    const uint64_t ended = entry->state.fetch_and(~kLive, std::memory_order_acq_rel) & ~kLive;
    if ((ended & kPins) == 0)
        freed = recycle(*entry, ended);
    lock.unlock();
    return true;
}

size_t HandleTable::size() const {
    std::lock_guard lock(m_mutex);
    // Counts handles not yet ended, whatever their reference counts; an ended handle that is still
    // pinned is left out.
    return m_byIdentity.size();
}

}  // namespace jeltan
