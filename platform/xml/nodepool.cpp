#include "xml/nodepool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VL_POISON(address, size) ((void)(address), (void)(size))
#define VL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace xml {

namespace {

constexpr size_t kBlockSize = 32 * 1024;
constexpr size_t kAlignment = 16;
constexpr size_t kCachedBlocks = 16;

void freeBlock(std::byte* block) {
    VL_UNPOISON(block, kBlockSize);
    ::operator delete(block, std::align_val_t(kAlignment));
}

// The blocks of pools that ended on this thread, kept for the next pools: a document built and
// freed per request would otherwise hand its blocks back to the allocator, which gives the top
// of the heap back to the system, and fault them in again for the next one.
class BlockCache {
public:
    ~BlockCache();
    std::byte* take();
    // False when the cache is full.
    bool keep(std::byte* block);

private:
    std::vector<std::byte*> m_blocks;
};

thread_local bool t_cacheEnded = false;

BlockCache* blockCache() {
    if (t_cacheEnded)
        return nullptr;  // a pool ending during the thread's exit frees its blocks
    thread_local BlockCache cache;
    return &cache;
}

BlockCache::~BlockCache() {
    t_cacheEnded = true;
    for (std::byte* block : m_blocks)
        freeBlock(block);
}

std::byte* BlockCache::take() {
    if (m_blocks.empty())
        return nullptr;
    std::byte* block = m_blocks.back();
    m_blocks.pop_back();
    return block;
}

bool BlockCache::keep(std::byte* block) {
    if (m_blocks.size() >= kCachedBlocks)
        return false;
    if (m_blocks.capacity() == 0)
        m_blocks.reserve(kCachedBlocks);
    m_blocks.push_back(block);
    return true;
}

std::byte* newBlock() {
    if (BlockCache* cache = blockCache())
        if (std::byte* block = cache->take())
            return block;
    auto* block = static_cast<std::byte*>(::operator new(kBlockSize, std::align_val_t(kAlignment)));
    VL_POISON(block, kBlockSize);
    return block;
}

}  // namespace

NodePool::Hold NodePool::create() { return Hold(new NodePool); }

NodePool::~NodePool() {
    BlockCache* cache = blockCache();
    for (std::byte* block : m_blocks) {
        VL_POISON(block, kBlockSize);
        if (!cache || !cache->keep(block))
            freeBlock(block);
    }
}

void* NodePool::allocate(size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (size > kBlockSize)
        throw std::bad_alloc();
    if (size_t(m_end - m_next) < size) {
        if (m_next != m_end) {  // the rest of the block stays unused: mark where its pieces end
            VL_UNPOISON(m_next, kHeaderSize);
            sizeWord(m_next).store(0, std::memory_order_relaxed);
        }
        if (m_blocks.size() == m_blocks.capacity())
            m_blocks.reserve(m_blocks.empty() ? 4 : m_blocks.size() * 2);  // the push below cannot fail
        std::byte* block = newBlock();
        m_blocks.push_back(block);
        m_next = block;
        m_end = block + kBlockSize;
    }
    std::byte* piece = m_next;
    m_next += size;
    VL_UNPOISON(piece, size);
    sizeWord(piece).store(size | kInUse, std::memory_order_relaxed);
    m_holds.fetch_add(1, std::memory_order_relaxed);
    return piece;
}

const std::byte* NodePool::cutEnd(size_t block) const noexcept {
    return block + 1 == m_blocks.size() ? m_next : m_blocks[block] + kBlockSize;
}

void NodePool::deallocate(void* piece, size_t size) noexcept {
    auto* bytes = static_cast<std::byte*>(piece);
    sizeWord(bytes).store(sizeWord(bytes).load(std::memory_order_relaxed) & ~kInUse, std::memory_order_relaxed);
    VL_POISON(bytes + kHeaderSize, size - kHeaderSize);  // the header stays readable for the walk
    dropHold();
}

void NodePool::dropHolds(int64_t count) noexcept {
    if (count > 0 && m_holds.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete this;
}

}  // namespace xml
