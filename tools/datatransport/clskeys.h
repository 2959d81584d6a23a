#pragma once

#include "clskeymap.h"

#include "vb/collection.h"

#include <QHash>

#include <optional>

namespace datatransport {

// One key map: clsKeyMap objects in a vb::Collection, each under its old key's decimal text
// (or under no key), in insertion order. A second mapping under a used text raises the
// collection's 457. Beside the collection, an index from new key to the old key of the first
// mapping that has it, so that firstOldKeyFor answers as a walk in insertion order would, and
// the mappings by key text, so that a text is answered, with or without a mapping, by one lookup.
class clsKeys {
public:
    clsKeys();

    com::Ptr<clsKeyMap> add(int32_t oldKey, int32_t newKey, const QString& sKey);
    // By 1-based position or key text; nothing when there is none. An index that is neither
    // (an object, Null) raises the collection's failure with its reason.
    com::Ptr<clsKeyMap> item(const com::Variant& vntIndexKey) const;
    int32_t count() const { return m_items->count(); }
    void remove(const com::Variant& vntIndexKey);
    // Forgets the mappings after the first `count`.
    void truncate(int32_t count);
    com::Ptr<com::Dispatchable> newEnum() const { return m_items->newEnum(); }

    // The old key of the first mapping in insertion order whose new key is `newKey`.
    std::optional<int32_t> firstOldKeyFor(int32_t newKey) const;

    // The mappings in insertion order.
    template <class F>
    void forEach(F&& visit) const {
        for (const com::Variant& entry : *m_items)
            visit(*com::objectAs<clsKeyMap>(entry));
    }

private:
    void rebuildReverseIndex();
    // The indexes rebuilt without the mappings no longer in the collection.
    void forgetRemoved();

    com::Ptr<vb::Collection> m_items;
    QHash<int32_t, int32_t> m_oldKeyByNewKey;  // first mapping wins
    QHash<QString, com::Ptr<clsKeyMap>> m_byText;  // under the collection's case-folded key
};

}  // namespace datatransport
