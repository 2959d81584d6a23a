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

    // Storage for one node (16-byte aligned); adds a hold.
    void* allocate(size_t size);
    // Gives back the storage of a node cut from this pool; drops its hold.
    void deallocate(void* node, size_t size) noexcept;
    void addHold() noexcept { m_holds.fetch_add(1, std::memory_order_relaxed); }
    // The last hold frees the blocks and the pool.
    void dropHold() noexcept;

private:
    NodePool() = default;
    ~NodePool();

    std::atomic<int64_t> m_holds{1};
    std::vector<std::byte*> m_blocks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

}  // namespace xml
