#pragma once

// The handle table's map from an object's identity to its entry: open
// addressing over one array (linear probing, at most half full, removal by
// shifting the entries after it back), so that a lookup, an insertion and a
// removal each read one or two cache lines and allocate nothing once the
// array has grown to the handles alive at once. Keys are non-null addresses.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace jeltan {

template <class Value>
class IdentityMap {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    // The value of key; a default Value when absent.
    Value value(const void* key) const noexcept {
        if (!m_slots)
            return Value{};
        for (size_t i = home(key);; i = next(i)) {
            if (m_slots[i].key == key)
                return m_slots[i].value;
            if (!m_slots[i].key)
                return Value{};
        }
    }

    // The value of key, added as a default Value when absent. The reference
    // holds until the next insertion; a failed growth changes nothing.
    Value& operator[](const void* key) {
        if ((m_size + 1) * 2 > capacity())
            grow();
        size_t i = home(key);
        for (; m_slots[i].key; i = next(i))
            if (m_slots[i].key == key)
                return m_slots[i].value;
        m_slots[i] = Slot{key, Value{}};
        ++m_size;
        return m_slots[i].value;
    }

    // False when key is absent.
    bool remove(const void* key) noexcept {
        if (!m_slots)
            return false;
        size_t hole = home(key);
        for (; m_slots[hole].key != key; hole = next(hole))
            if (!m_slots[hole].key)
                return false;
        // Each entry after the hole, up to the next free slot, moves back into
        // it unless its own home lies after the hole (cyclically).
        for (size_t i = next(hole); m_slots[i].key; i = next(i)) {
            const size_t wanted = home(m_slots[i].key);
            const bool staysAfterHole = hole < i ? (hole < wanted && wanted <= i) : (hole < wanted || wanted <= i);
            if (staysAfterHole)
                continue;
            m_slots[hole] = m_slots[i];
            hole = i;
        }
        m_slots[hole] = Slot{};
        --m_size;
        return true;
    }

    size_t size() const noexcept { return m_size; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    static constexpr unsigned kFirstBits = 4;
    // Fibonacci hashing: the product's top bits spread addresses that differ only low down.
    static constexpr uint64_t kSpread = 0x9E3779B97F4A7C15u;

    size_t capacity() const noexcept { return m_slots ? size_t(1) << m_bits : 0; }
    size_t home(const void* key) const noexcept { return size_t((uint64_t(uintptr_t(key)) * kSpread) >> (64 - m_bits)); }
    size_t next(size_t i) const noexcept { return (i + 1) & (capacity() - 1); }

    void grow() {
        const unsigned bits = m_slots ? m_bits + 1 : kFirstBits;
        std::unique_ptr<Slot[]> old = std::exchange(m_slots, std::make_unique<Slot[]>(size_t(1) << bits));
        const size_t oldCapacity = old ? size_t(1) << m_bits : 0;
        m_bits = bits;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (!old[i].key)
                continue;
            size_t j = home(old[i].key);
            while (m_slots[j].key)
                j = next(j);
            m_slots[j] = old[i];
        }
    }

    std::unique_ptr<Slot[]> m_slots;
    unsigned m_bits = 0;
    size_t m_size = 0;
};

}  // namespace jeltan
