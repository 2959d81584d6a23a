/*
 * Holds a project's groups as a list of rows copied from the user directory and makes Group
 * objects from them on demand. Lookup, enumeration and deletion work on that copy, whereas add
 * goes to the database through GroupWriter and then takes up the new directory. Two requests for
 * the same group therefore give two objects, and edits made on one are not seen on the other.
 */
#include "repository/model/groups.h"

#include "repository/model/group.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

namespace repository {

// The pointer refers into m_rows, so it must be used before the list is changed.
const GroupRow* Groups::find(const com::Variant& value, int32_t kind) const {
    if (kind != 1 && kind != 2)
        raiseBadLookupKind("Groups", "Item", kind);
    for (const GroupRow& row : m_rows)
        if (kind == 1 ? row.key == value.toLong() : row.name.compare(value.toString(), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

com::Ptr<Group> Groups::item(const com::Variant& value, std::optional<int32_t> kind) {
    // An omitted kind means lookup by key.
    const GroupRow* row = find(value, kind.value_or(1));
    return row ? com::makeObject<Group>(m_project, *row) : com::Ptr<Group>();
}

std::vector<com::Variant> Groups::entries() {
    std::vector<com::Variant> entries;
    for (const GroupRow& row : m_rows)
        entries.emplace_back(com::makeObject<Group>(m_project, row));
    return entries;
}

com::SafeArray Groups::newEnum() { return enumerationArray(entries()); }

com::Ptr<Group> Groups::add(const QString& name, int32_t projectRights, const QString& description, int32_t defaultProjectRights,
                            int32_t docTypeRights, int32_t reqTypeRights, int32_t attrRights, int32_t listItemRights) {
    GroupRights rights{projectRights, docTypeRights, reqTypeRights, attrRights, listItemRights};
    const int32_t key = GroupWriter(*m_project).add(name, rights);
    // The directory held so far has no row for the new group, so it is fetched again before the
    // key is looked up.
    m_directory = m_project->directory();
    const GroupRow* row = m_directory->group(key);
    if (!row)
        return {};
    m_rows.push_back(*row);
    // The writer has already stored projectRights. With projectRights 1 and defaultProjectRights
    // 3, the database holds 1 for the project and the returned object answers 3 as
    // DefProjPermissions.
    rights.project = defaultProjectRights;
    return com::makeObject<Group>(m_project, *row, description, rights);
}

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Groups::dispatchTable() {
    using C = Groups;
    static const auto table = collectionTable(modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("Revert", &C::revert)
        .method("Add", &C::add)
        .method("Delete", &C::remove));
    return table;
}

}  // namespace repository
