#pragma once

#include "com/dispatchable.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace bridge {

// The dispatch id a native's member has for the objects of one dispatch-id
// key (Dispatchable::dispatchIdKey), found by name once and kept. Read
// without a lock from any thread (a sequence count guards the pair); a
// native whose objects are of several classes keeps the last one's.
class MemberIdCache {
public:
    constexpr MemberIdCache() noexcept = default;
    MemberIdCache(const MemberIdCache&) = delete;
    MemberIdCache& operator=(const MemberIdCache&) = delete;

    std::optional<com::DispId> find(const void* key) const noexcept {
        const uint32_t before = m_sequence.load(std::memory_order_acquire);
        const void* const knownKey = m_key.load(std::memory_order_relaxed);
        const com::DispId id = m_id.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) != 0 || m_sequence.load(std::memory_order_relaxed) != before || knownKey != key)
            return std::nullopt;
        return id;
    }

    // Skipped while another thread stores.
    void store(const void* key, com::DispId id) noexcept {
        uint32_t sequence = m_sequence.load(std::memory_order_relaxed);
        if ((sequence & 1) != 0 || !m_sequence.compare_exchange_strong(sequence, sequence + 1, std::memory_order_relaxed))
            return;
        std::atomic_thread_fence(std::memory_order_release);
        m_key.store(key, std::memory_order_relaxed);
        m_id.store(id, std::memory_order_relaxed);
        m_sequence.store(sequence + 2, std::memory_order_release);
    }

private:
    std::atomic<uint32_t> m_sequence{0};
    std::atomic<const void*> m_key{nullptr};
    std::atomic<com::DispId> m_id{com::kDispIdUnknown};
};

}  // namespace bridge
