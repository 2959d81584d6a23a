/*
 * Holds each entry in a vector, which gives the order, and keyed entries also in a hash, which
 * gives lookup and uniqueness. Both share the same entry objects, and add and remove must keep the
 * two in step. Late-bound calls arrive through dispatchTable and end in the same methods as direct
 * ones.
 */
#include "vb/collection.h"

#include "vb/raise_p.h"

#include "com/enumerator.h"
#include "win/textkey.h"

#include <algorithm>

namespace vb {
namespace {

// Empty counts as omitted too, so an Empty key adds an item without a key.
bool omitted(const com::Variant& v) { return v.isMissing() || v.isEmpty(); }

}  // namespace

com::Ptr<Collection> Collection::create() { return com::makeObject<Collection>(); }

// The reference points into the hash, so use it before the hash changes.
const std::shared_ptr<CollectionEntry>& Collection::entryOf(const QString& key) const {
    const auto found = m_byKey.constFind(win::caseFoldedKey(key));
    if (found == m_byKey.cend())
        detail::raiseError(com::kErrInvalidProcedureCall);
    return *found;
}

std::size_t Collection::indexOf(const com::Variant& index) const {
    const com::Variant& v = index.value();
    // The search compares pointers, not values, so it finds the very entry of the key even when
    // other items are equal. It walks the vector, unlike the lookup in item.
    if (v.isString())
        return static_cast<std::size_t>(std::find(m_entries.begin(), m_entries.end(), entryOf(v.toString())) - m_entries.begin());
    if (!v.isNumeric() && v.type() != com::VarType::Boolean && v.type() != com::VarType::Date)
        detail::raiseError(com::kErrTypeMismatch);
    const int32_t position = v.toLong();
    // With three items, positions 1 to 3 become 0 to 2, while 0 and 4 raise.
    if (position < 1 || position > count())
        detail::raiseError(com::kErrSubscriptOutOfRange);
    return static_cast<std::size_t>(position - 1);
}

void Collection::add(const com::Variant& item, const com::Variant& key, const com::Variant& before,
                     const com::Variant& after) {
    const bool hasBefore = !omitted(before.value());
    const bool hasAfter = !omitted(after.value());
    if (hasBefore && hasAfter)
        detail::raiseError(com::kErrInvalidProcedureCall);
    // The new entry stays local until every check has passed, including those in indexOf, so a
    // refused add leaves the collection as it was.
    auto entry = std::make_shared<CollectionEntry>();
    entry->value = item.dereferenced();
    if (!omitted(key.value())) {
        if (!key.isString())
            detail::raiseError(com::kErrTypeMismatch);
        entry->key = win::caseFoldedKey(key.toString());
        entry->hasKey = true;
        if (m_byKey.contains(entry->key))
            detail::raiseError(com::kErrKeyAlreadyAssociated);
    }
    // With items A, B, C, before 2 gives index 1, between A and B; after 2 gives 1 + 1 = 2,
    // between B and C. With neither, the item goes to the end.
    std::size_t position = m_entries.size();
    if (hasBefore)
        position = indexOf(before);
    else if (hasAfter)
        position = indexOf(after) + 1;
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), entry);
    if (entry->hasKey)
        m_byKey.insert(entry->key, entry);
}

// The reference leads into the entry, not the vector, so it outlasts adding other items but not
// the removal of its own.
const com::Variant& Collection::item(const com::Variant& index) const {
    // A key finds its entry at once; only a position is counted.
    const com::Variant& v = index.value();
    if (v.isString())
        return entryOf(v.toString())->value;
    return m_entries[indexOf(index)]->value;
}

com::Ptr<com::Dispatchable> Collection::newEnum() const {
    std::vector<com::Variant> values;
    values.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        values.push_back(entry->value);
    return com::makeObject<com::VariantEnumerator>(std::move(values));
}

void Collection::remove(const com::Variant& index) {
    const std::size_t position = indexOf(index);
    // The key is read from the vector's entry, so the hash has to be cleared before the erase.
    if (m_entries[position]->hasKey)
        m_byKey.remove(m_entries[position]->key);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
}

void Collection::addLate(Collection& self, const com::Variant& item, com::Optional<com::Variant> key,
                         com::Optional<com::Variant> before, com::Optional<com::Variant> after) {
    // Absent arguments become the marker that omitted recognises, so add treats both ways of
    // calling alike.
    const com::Variant missing = com::Variant::missing();
    self.add(item, key.value_or(missing), before.value_or(missing), after.value_or(missing));
}

const com::DispatchTable& Collection::dispatchTable() {
    // Built once, on the first call. Item and Count are entered both as method and as property, so
    // a late-bound caller can use either form.
    static const auto table = com::DispatchTable::of<Collection>(QStringLiteral("Collection"))
                                  .method("Item", &Collection::itemLate, com::kDispIdValue)
                                  .get("Item", &Collection::itemLate, com::kDispIdValue)
                                  .method("Add", &Collection::addLate)
                                  .method("Remove", &Collection::remove)
                                  .get("Count", &Collection::count)
                                  .method("Count", &Collection::count)
                                  .method("_NewEnum", &Collection::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace vb
