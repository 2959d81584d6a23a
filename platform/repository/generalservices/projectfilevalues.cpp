/*
 * Looks up entries by name or position in a list that is fixed at construction, and publishes this
 * to late-bound callers. item and exists share find, so both treat case the same way.
 */
#include "repository/generalservices/projectfilevalues.h"

#include "com/error.h"

#include <algorithm>

namespace repository {

// Returns a pointer into m_entries, null when no name matches; it stays valid because the list
// never changes. With duplicate names the first in file order wins.
const com::Ptr<ProjectFileEntry>* ProjectFileValues::find(const QString& name) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const com::Ptr<ProjectFileEntry>& e) {
        return e->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == m_entries.end() ? nullptr : &*it;
}

com::Ptr<ProjectFileEntry> ProjectFileValues::item(const com::Variant& index) const {
    // A string is always a name, even if it looks like a number: "7" finds the key 7, while the
    // number 7 asks for the seventh entry.
    if (index.isString()) {
        const com::Ptr<ProjectFileEntry>* entry = find(index.toString());
        if (!entry)
            throw com::Error(9);
        return *entry;
    }
    const int32_t position = index.toLong();
    if (position < 1 || position > count())
        throw com::Error(9);
    return m_entries[size_t(position - 1)];
}

bool ProjectFileValues::exists(const QString& name) const {
    return find(name) != nullptr;
}

// Hands out a new array holding the entries in list order.
com::SafeArray ProjectFileValues::newEnum() const {
    std::vector<com::Variant> items;
    items.reserve(m_entries.size());
    for (const com::Ptr<ProjectFileEntry>& e : m_entries)
        items.emplace_back(com::Ptr<com::Dispatchable>(e));
    return com::SafeArray::fromVector(std::move(items));
}

const com::DispatchTable& ProjectFileValues::dispatchTable() {
    static const auto table = serviceTable<ProjectFileValues>()
        .get("Item", &ProjectFileValues::item, com::kDispIdValue)
        .get("Count", &ProjectFileValues::count)
        .method("Exists", &ProjectFileValues::exists)
        .method("_NewEnum", &ProjectFileValues::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
