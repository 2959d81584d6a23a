/*
 * Keeps the entries packed from data() on, switching from the in-place entry to a heap block as
 * they grow. Insertion and removal work at the end and rotate the entry into or out of its place.
 */
#include "xml/nodevector.h"

#include "xml/node.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace xml {

NodeVector::~NodeVector() {
    clear();
    freeStorage();
}

void NodeVector::clear() noexcept {
    // The count drops first: a released node never sees the entries being released.
    com::Ptr<Node>* entries = data();
    const uint32_t count = std::exchange(m_size, 0);
    std::destroy_n(entries, count);
}

void NodeVector::grow() {
    if (m_capacity > std::numeric_limits<uint32_t>::max() / 2)
        throw std::length_error("too many nodes");
    // Capacities run 1, 4, 8, 16.
    const uint32_t capacity = m_capacity == 1 ? 4 : m_capacity * 2;
    auto* grown = static_cast<com::Ptr<Node>*>(::operator new(capacity * sizeof(com::Ptr<Node>)));
    com::Ptr<Node>* old = data();
    // The entries leave before m_storage.heap is written: the pointer shares its bytes with the
    // in-place entry.
    std::uninitialized_move_n(old, m_size, grown);
    std::destroy_n(old, m_size);
    freeStorage();
    m_storage.heap = grown;
    m_capacity = capacity;
}

void NodeVector::push_back(com::Ptr<Node> node) {
    if (m_size == m_capacity)
        grow();
    std::construct_at(data() + m_size, std::move(node));
    ++m_size;
}

NodeVector::iterator NodeVector::insert(const_iterator position, com::Ptr<Node> node) {
    // An index, since growing would invalidate position. Inserting X at 1 in A B C gives A B C X,
    // then A X B C.
    const size_t at = size_t(position - begin());
    push_back(std::move(node));
    std::rotate(begin() + at, end() - 1, end());
    return begin() + at;
}

NodeVector::iterator NodeVector::erase(const_iterator position) {
    const size_t at = size_t(position - begin());
    // The erased entry moves to the end and leaves the list before it is released.
    std::rotate(begin() + at, begin() + at + 1, end());
    com::Ptr<Node> erased = std::move(data()[m_size - 1]);
    std::destroy_at(data() + m_size - 1);
    --m_size;
    erased.reset();
    return begin() + at;
}

}  // namespace xml
