/*
 * Looks up, lists and extends one group's rights entries, which are held as plain key and rights
 * pairs. Permission objects are made from the pairs on demand, for single lookups and enumeration
 * alike.
 */
#include "repository/model/permissions.h"

#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

namespace repository {

// Makes a new object per call, so editing a returned Permission leaves m_entries as it was, and
// two lookups of one key give separate objects.
com::Ptr<Permission> Permissions::make(const Entry& entry) const {
    return com::makeObject<Permission>(m_project, m_groupKey, m_typeName, entry.first, entry.second);
}

com::Ptr<Permission> Permissions::item(const com::Variant& value, int32_t kind) const {
    if (kind == 2) {
        const int32_t i = value.toLong();
        // Positions run from 1 to count(); with three entries, 0 and 4 give a null pointer, not an
        // error.
        return i >= 1 && i <= count() ? make(m_entries[size_t(i - 1)]) : com::Ptr<Permission>();
    }
    if (kind != 1)
        raiseBadLookupKind("Permissions", "Item", kind);
    // The first match wins, so an entry added under a key already listed is reached by position,
    // not by key.
    for (const Entry& e : m_entries)
        if (e.first == value.toLong())
            return make(e);
    return {};
}

std::vector<com::Variant> Permissions::entries() const {
    std::vector<com::Variant> entries;
    for (const Entry& e : m_entries)
        entries.emplace_back(make(e));
    return entries;
}

com::Variant Permissions::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::SafeArray Permissions::newEnum() const { return enumerationArray(entries()); }

com::Ptr<Permission> Permissions::add(int32_t key, int32_t permissions) {
    // Appending matters: revert() cuts the list back to its stored length and isModified()
    // compares lengths, so new entries must stay behind the stored ones.
    m_entries.emplace_back(key, permissions);
    return make(m_entries.back());
}

com::Ptr<Application> Permissions::application() const { return m_project->application(); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Permissions::dispatchTable() {
    using C = Permissions;
    static const auto table = modelTable<C>()
        .get("GroupKey", &C::groupKey)
        .get("Item", &C::item, com::kDispIdValue)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .method("Add", &C::add)
        .get("Application", &C::application)
        .method("IsModified", &C::isModified)
        .get("Project", &C::project)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
