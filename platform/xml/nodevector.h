#pragma once

#include "com/object.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace xml {

class Node;

// A node's children or attributes: owning Ptrs in order. A single entry (an element holding
// one text, the common case) is kept in place; more go to one block on the heap. Small
// enough (16 bytes) that a node stays in the allocator's fast size classes.
class NodeVector {
public:
    using value_type = com::Ptr<Node>;
    using iterator = com::Ptr<Node>*;
    using const_iterator = const com::Ptr<Node>*;

    NodeVector() noexcept {}
    NodeVector(const NodeVector&) = delete;
    NodeVector& operator=(const NodeVector&) = delete;
    ~NodeVector();

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + m_size; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_size; }
    const com::Ptr<Node>& operator[](size_t i) const noexcept { return data()[i]; }
    const com::Ptr<Node>& front() const noexcept { return data()[0]; }
    const com::Ptr<Node>& back() const noexcept { return data()[m_size - 1]; }

    void push_back(com::Ptr<Node> node);
    // Before position; returns the new entry's position.
    iterator insert(const_iterator position, com::Ptr<Node> node);
    iterator erase(const_iterator position);
    // Releases every entry; the storage is kept.
    void clear() noexcept;
    // Forgets the entries without releasing them (their nodes end with their pool) and frees
    // the storage.
    void discardEntries() noexcept {
        m_size = 0;
        freeStorage();
    }

private:
    com::Ptr<Node>* data() noexcept { return m_capacity == 1 ? &m_storage.one : m_storage.heap; }
    const com::Ptr<Node>* data() const noexcept { return m_capacity == 1 ? &m_storage.one : m_storage.heap; }
    void grow();
    // Back to the one entry in place (which the caller has emptied).
    void freeStorage() noexcept {
        if (m_capacity > 1)
            ::operator delete(m_storage.heap);
        m_capacity = 1;
    }

    union Storage {
        Storage() noexcept {}
        ~Storage() {}
        com::Ptr<Node> one;    // capacity 1
        com::Ptr<Node>* heap;  // capacity above 1
    } m_storage;
    uint32_t m_size = 0;
    uint32_t m_capacity = 1;
};

}  // namespace xml
