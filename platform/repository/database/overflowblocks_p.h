#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace repository::detail {

// Values read past what a result's storage holds, kept in blocks mapped from the system, each
// given back as soon as its values are moved into the result's storage: a large result read at
// once is held once and one block, where a growing vector holds its values twice while it moves
// them to a larger array.
template <class Value>
class OverflowBlocks {
public:
    static constexpr size_t kBlockBytes = size_t(2) << 20;
    static constexpr size_t kValuesPerBlock = kBlockBytes / sizeof(Value);

    OverflowBlocks() = default;
    ~OverflowBlocks() {
        for (Block& block : m_blocks)
            release(block);
    }
    OverflowBlocks(const OverflowBlocks&) = delete;
    OverflowBlocks& operator=(const OverflowBlocks&) = delete;

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }

    void push_back(Value&& value) {
        if (m_blocks.empty() || m_blocks.back().count == kValuesPerBlock) {
            Block block = map();
            try {
                m_blocks.push_back(block);
            } catch (...) {
                release(block);
                throw;
            }
        }
        Block& block = m_blocks.back();
        new (block.values + block.count) Value(std::move(value));
        ++block.count;
        ++m_size;
    }

    // Moves every value to the end of `into` (its capacity reserved), giving each block back once
    // its values are moved.
    void moveInto(std::vector<Value>& into) {
        for (Block& block : m_blocks) {
            for (size_t i = 0; i < block.count; ++i)
                into.push_back(std::move(block.values[i]));
            release(block);
        }
        m_blocks.clear();
        m_size = 0;
    }

private:
    struct Block {
        Value* values = nullptr;
        size_t count = 0;
    };

    static Block map() {
        void* memory = ::mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return {static_cast<Value*>(memory), 0};
    }

    static void release(Block& block) {
        if (!block.values)
            return;
        std::destroy_n(block.values, block.count);
        ::munmap(block.values, kBlockBytes);
        block = {};
    }

    std::vector<Block> m_blocks;
    size_t m_size = 0;
};

}  // namespace repository::detail
