#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"
#include "com/safearray.h"
#include "com/variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace scripting {

// Scripting.Dictionary: items under Variant keys in insertion order.
// A text key and a number key are different keys; numbers compare by value
// across integer and floating types; objects by identity. In text mode
// (CompareMode 1 or 2) text keys compare without case.
class Dictionary final : public com::AutomationObject<Dictionary, IDictionary> {
public:
    enum CompareMode : int32_t { BinaryCompare = 0, TextCompare = 1, DatabaseCompare = 2 };

    Dictionary() = default;

    // Adds at the end; 457 when the key is there already.
    void add(const com::Variant& key, const com::Variant& item);
    // The item; a missing key is added with an Empty item (and Empty returned).
    com::Variant item(const com::Variant& key);
    // Replaces the item in place, or adds the key at the end.
    void setItem(const com::Variant& key, const com::Variant& item);
    // The item without adding a missing key: nullptr then.
    const com::Variant* find(const com::Variant& key) const;
    // Renames the entry in place: 5 when oldKey is missing, 457 when newKey exists.
    void setKey(const com::Variant& oldKey, const com::Variant& newKey);
    bool exists(const com::Variant& key) const;
    // Later entries move up; 5 when the key is missing.
    void remove(const com::Variant& key);
    void removeAll();
    int32_t count() const { return int32_t(m_index.size()); }
    // 0-based one-dimensional snapshots in insertion order.
    com::SafeArray keys() const;
    com::SafeArray items() const;
    std::vector<com::Variant> keyList() const;
    // Each item in insertion order, without a snapshot; `visit` must not change this dictionary.
    template <class Visit>
    void forEachItem(Visit&& visit) const {
        for (const Entry& e : m_entries)
            if (e.live)
                visit(e.item);
    }
    int32_t compareMode() const { return m_compareMode; }
    // 5 on a dictionary that holds entries, or for a mode other than 0, 1, 2.
    void setCompareMode(int32_t mode);
    // A 32-bit hash of the key's text (FNV-1a of its UTF-16, case-folded in
    // text mode), the same for keys that are the same key.
    int32_t hashVal(const com::Variant& key) const;
    // An enumerator over a snapshot of the keys.
    com::Ptr<com::Dispatchable> newEnum() const;

    static const com::DispatchTable& dispatchTable();

    // A key as it is compared: its class, and its number, text or identity.
    struct Key {
        uint8_t kind = 0;
        double number = 0;
        QString text;
        const void* identity = nullptr;
        friend bool operator==(const Key&, const Key&) = default;
    };

private:
    struct Entry {
        com::Variant key;
        com::Variant item;
        bool live = true;
    };

    Key keyOf(const com::Variant& key) const;
    qsizetype append(Key normalized, const com::Variant& key, const com::Variant& item);
    void compact();

    std::vector<Entry> m_entries;  // in insertion order; removed ones left dead until compacted
    QHash<Key, qsizetype> m_index;
    qsizetype m_dead = 0;
    int32_t m_compareMode = BinaryCompare;
};

size_t qHash(const Dictionary::Key& key, size_t seed = 0) noexcept;

}  // namespace scripting
