#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace xml {

// Memory for the nodes of a document built in one go: nodes are cut from large blocks, and
// the blocks are freed together when the last hold is dropped. Every node cut from the pool
// holds it, and so does the document that owns it, so a node a caller keeps after its
// document is gone stays valid (it keeps the blocks). A tree freed whole costs one free per
// block instead of one per node. Holds may be dropped on any thread; nodes are cut on the
// thread that builds the document.
//
// Each piece starts with a 16-byte header: the first word is the caller's, the second the
// pool's (the piece's size and whether it is in use), so the pieces can be walked in order.
class NodePool {
public:
    struct DropHold {
        void operator()(NodePool* pool) const noexcept { pool->dropHold(); }
    };
    using Hold = std::unique_ptr<NodePool, DropHold>;

    // A new pool with one hold, the caller's.
    static Hold create();
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    static constexpr size_t kHeaderSize = 16;

    // Storage for one piece of `size` bytes, header included (16-byte aligned); adds a hold.
    void* allocate(size_t size);
    // Gives back a piece cut from this pool; drops its hold.
    void deallocate(void* piece, size_t size) noexcept;
    // The last hold frees the blocks and the pool.
    void dropHold() noexcept { dropHolds(1); }
    // Also the holds of pieces left without being given back: a pool about to end with the
    // caller's hold, whose pieces in use need no destructor, drops theirs at once (they stay
    // marked in use).
    void dropHolds(int64_t count) noexcept;

    // Calls visit(piece) for each piece in use, in the order cut, until it returns false;
    // whether every piece was visited.
    template <class Visit>
    bool forEachInUse(Visit&& visit) const;

private:
    NodePool() = default;
    ~NodePool();

    static constexpr uint64_t kInUse = 1;  // the size is a multiple of 16: its low bit marks use
    // Read and written relaxed: a piece may be given back on another thread.
    static std::atomic_ref<uint64_t> sizeWord(std::byte* piece) noexcept {
        return std::atomic_ref<uint64_t>(*reinterpret_cast<uint64_t*>(piece + 8));
    }
    // The end of the part of a block cut so far (a block left for the next one ends in a zero
    // size word when pieces did not fill it).
    const std::byte* cutEnd(size_t block) const noexcept;

    std::atomic<int64_t> m_holds{1};
    std::vector<std::byte*> m_blocks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

template <class Visit>
bool NodePool::forEachInUse(Visit&& visit) const {
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const std::byte* end = cutEnd(b);
        for (std::byte* piece = m_blocks[b]; piece < end;) {
            const uint64_t word = sizeWord(piece).load(std::memory_order_relaxed);
            if (word == 0)
                break;
            if ((word & kInUse) && !visit(static_cast<void*>(piece)))
                return false;
            piece += word & ~kInUse;
        }
    }
    return true;
}

}  // namespace xml
