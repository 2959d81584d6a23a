#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace vlipos {

// Storage for many objects of one size in blocks, so that the records a build makes one after
// the other lie side by side, and freeing one puts it on a list. The blocks go back to the heap
// once no object is left in them.
template <size_t Size, size_t Align>
class RecordPool {
public:
    // The pool of the process; never destroyed, so objects released at exit still find it.
    static RecordPool& instance() {
        static RecordPool* const pool = new RecordPool;
        return *pool;
    }

    void* allocate() {
        const std::lock_guard lock(m_mutex);
        if (!m_free)
            grow();
        Slot* const slot = m_free;
        m_free = slot->next;
        ++m_live;
        return slot;
    }

    void deallocate(void* storage) noexcept {
        const std::lock_guard lock(m_mutex);
        Slot* const slot = static_cast<Slot*>(storage);
        slot->next = m_free;
        m_free = slot;
        if (--m_live == 0) {
            m_free = nullptr;
            m_blocks.clear();
        }
    }

private:
    static constexpr size_t kSlotsPerBlock = 1024;

    union Slot {
        Slot* next;
        alignas(Align) std::byte storage[Size];
    };

    RecordPool() = default;

    // A new block's slots go on the list in address order.
    void grow() {
        Slot* const block = m_blocks.emplace_back(std::make_unique<Slot[]>(kSlotsPerBlock)).get();
        for (size_t i = kSlotsPerBlock; i-- > 0;) {
            block[i].next = m_free;
            m_free = &block[i];
        }
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    Slot* m_free = nullptr;
    size_t m_live = 0;
};

}  // namespace vlipos
