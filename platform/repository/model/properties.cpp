/*
 * Finds and lists named values held in one vector. Both item and value go through find, which
 * points into that vector or gives null when nothing matches. The Property objects handed out hold
 * copies, so setting a Value on one leaves this list unchanged.
 */
#include "repository/model/properties.h"

#include "repository/model/property.h"

#include "com/enumerator.h"

namespace repository {

const Properties::Entry* Properties::find(const com::Variant& nameOrPosition) const {
    if (nameOrPosition.isString()) {
        // The comparison is case-sensitive, and the first entry wins when a name occurs twice.
        for (const Entry& entry : m_entries)
            if (entry.first == nameOrPosition.toString())
                return &entry;
        return nullptr;
    }
    // Position 1 is m_entries[0] and count() is the last one. The range is tested before the cast,
    // since 0 or a negative number would become a huge index.
    const int32_t position = nameOrPosition.toLong();
    return position >= 1 && position <= count() ? &m_entries[size_t(position - 1)] : nullptr;
}

com::Ptr<Property> Properties::item(const com::Variant& nameOrPosition) const {
    const Entry* entry = find(nameOrPosition);
    return entry ? com::makeObject<Property>(entry->first, entry->second) : com::Ptr<Property>();
}

QString Properties::value(const com::Variant& nameOrPosition) const {
    const Entry* entry = find(nameOrPosition);
    return entry ? entry->second : QString();
}

std::vector<com::Variant> Properties::entries() const {
    std::vector<com::Variant> items;
    for (const Entry& entry : m_entries)
        items.emplace_back(com::makeObject<Property>(entry.first, entry.second));
    return items;
}

com::SafeArray Properties::newEnum() const { return enumerationArray(entries()); }

com::Variant Properties::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

const com::DispatchTable& Properties::dispatchTable() {
    using C = Properties;
    static const auto table = modelTable<C>()
        .method("NewEnum", &C::enumerator)
        .get("Value", &C::value)
        .get("Item", &C::item, com::kDispIdValue)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
