#pragma once

#include "clskeymap.h"

#include "com/variant.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace datatransport {

// One key map: clsKeyMap objects in insertion order, each under its old key's decimal text (or
// under no key), as a collection keeps them: a second mapping under a used text (without case)
// raises 457, positions count from 1. A text that is a number as the copier writes it (the
// decimal digits of a 32-bit number, no leading zero or sign but a minus) is indexed by that
// number, any other text by its case-folded form, so that a key is answered, with or without a
// mapping, by one lookup. Beside them, an index from new key to the old key of the first mapping
// that has it, so that firstOldKeyFor answers as a walk in insertion order would.
class clsKeys {
public:
    com::Ptr<clsKeyMap> add(int32_t oldKey, int32_t newKey, const QString& sKey);
    // By 1-based position or key text; nothing when there is none. An index that is neither
    // (an object, Null) raises the collection's failure with its reason.
    com::Ptr<clsKeyMap> item(const com::Variant& vntIndexKey) const;
    // The new key of the mapping under the text, or under the decimal text of `oldKey`.
    std::optional<int32_t> newKeyFor(const QString& text) const;
    std::optional<int32_t> newKeyFor(int32_t oldKey) const;
    int32_t count() const { return int32_t(m_entries.size()); }
    // By position or key text, as item finds it; the collection's failure when there is none.
    void remove(const com::Variant& vntIndexKey);
    // Forgets the mappings after the first `count`.
    void truncate(int32_t count);
    // An enumerator over the mappings as they are now, in order.
    com::Ptr<com::Dispatchable> newEnum() const;

    // The old key of the first mapping in insertion order whose new key is `newKey`.
    std::optional<int32_t> firstOldKeyFor(int32_t newKey) const;

    // The mappings in insertion order.
    template <class F>
    void forEach(F&& visit) const {
        for (const Entry& entry : m_entries)
            visit(*entry.mapping);
    }

private:
    enum class KeyKind : uint8_t { None, Number, Text };
    struct Entry {
        com::Ptr<clsKeyMap> mapping;
        int32_t number = 0;  // the key of a KeyKind::Number
        KeyKind kind = KeyKind::None;
    };

    // The 0-based position of the mapping under a key text; -1 when there is none.
    int32_t positionOf(const QString& text) const;
    // The 0-based position an index names; raises the collection's failure when it names none.
    size_t positionNamed(const com::Variant& index) const;
    // The number index and the reverse index made again from the mappings.
    void rebuildIndexes();

    std::vector<Entry> m_entries;
    QHash<int32_t, int32_t> m_positionByNumber;
    QHash<QString, int32_t> m_positionByText;  // case-folded
    QHash<int32_t, int32_t> m_oldKeyByNewKey;  // first mapping wins
};

}  // namespace datatransport
