/*
 * Keeps items and their optional keys together in one vector and finds a key by walking it.
 * Positions and keys are both turned into a checked vector index before an entry is touched, so a
 * bad one raises its error and leaves the list as it was. For-each shows the items without their
 * keys.
 */
#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace modelling {

// The run time's Collection for one item type: items at positions 1..count in the order added,
// each with an optional key, unique without regard to case. A position out of range raises 9,
// an unknown key 5, a key used twice 457.
template <class T>
class KeyedList {
public:
    // The returned reference points into the vector, so a later Add or Remove can invalidate it.
    // An empty key means no key, and any number of items may have none. After a key "Main", adding
    // "MAIN" raises 457.
    T& Add(T item, const QString& key = {}) {
        if (!key.isEmpty() && find(key) >= 0)
            throw com::Error(kDuplicateKey);
        m_entries.push_back(Entry{std::move(item), key});
        return m_entries.back().item;
    }
    T& Item(int32_t position) { return m_entries.at(checked(position)).item; }
    const T& Item(int32_t position) const { return m_entries.at(checked(position)).item; }
    T& Item(const QString& key) { return m_entries.at(keyed(key)).item; }
    // Later items move up by one: after removing position 1 of 3, the former 2 is 1. Removing
    // during a for-each invalidates its iterators.
    void Remove(int32_t position) { m_entries.erase(m_entries.begin() + checked(position)); }
    void Remove(const QString& key) { m_entries.erase(m_entries.begin() + keyed(key)); }
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }

    // NewEnum: for-each over the items in order.
    auto begin() { return Iterator<typename std::vector<Entry>::iterator>{m_entries.begin()}; }
    auto end() { return Iterator<typename std::vector<Entry>::iterator>{m_entries.end()}; }
    auto begin() const { return Iterator<typename std::vector<Entry>::const_iterator>{m_entries.begin()}; }
    auto end() const { return Iterator<typename std::vector<Entry>::const_iterator>{m_entries.end()}; }

private:
    static constexpr int32_t kOutOfRange = 9;
    static constexpr int32_t kInvalidCall = 5;
    static constexpr int32_t kDuplicateKey = 457;

    struct Entry {
        T item;
        QString key;
    };
    template <class It>
    struct Iterator {
        It it;
        // Hands out the item alone; the key stays hidden from the loop.
        auto& operator*() const { return it->item; }
        Iterator& operator++() {
            ++it;
            return *this;
        }
        bool operator==(const Iterator&) const = default;
    };

    size_t checked(int32_t position) const {
        // With 3 items, positions 1 to 3 give indexes 0 to 2, while 0 and 4 raise 9. In an empty
        // list every position raises.
        if (position < 1 || position > Count())
            throw com::Error(kOutOfRange);
        return static_cast<size_t>(position - 1);
    }
    qsizetype find(const QString& key) const {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // Entries without a key are skipped, so looking up "" finds nothing and raises 5 in
            // keyed.
            if (!m_entries[i].key.isEmpty() && m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return static_cast<qsizetype>(i);
        }
        return -1;
    }
    size_t keyed(const QString& key) const {
        const qsizetype at = find(key);
        if (at < 0)
            throw com::Error(kInvalidCall);
        return static_cast<size_t>(at);
    }

    std::vector<Entry> m_entries;
};

}  // namespace modelling
