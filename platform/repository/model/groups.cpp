#include "repository/model/groups.h"

#include "repository/model/group.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Group> Groups::item(const com::Variant& value, std::optional<int32_t> kind) {
    const int32_t k = kind.value_or(1);
    const auto* row = k == 1 ? m_directory->group(value.toLong())
                    : k == 2 ? m_directory->groupNamed(value.toString())
                             : nullptr;
    if (k != 1 && k != 2)
        raiseBadLookupKind("Groups", "Item", k);
    return row ? com::makeObject<Group>(*row) : com::Ptr<Group>();
}

com::SafeArray Groups::newEnum() {
    std::vector<com::Variant> entries;
    for (const auto& row : m_directory->groups())
        entries.emplace_back(com::makeObject<Group>(row));
    return enumerationArray(std::move(entries));
}

com::Ptr<Group> Groups::add(const QString& name, int32_t projectRights, const QString& description, int32_t defaultProjectRights,
                            int32_t docTypeRights, int32_t reqTypeRights, int32_t attrRights, int32_t listItemRights) {
    GroupRights rights{projectRights, docTypeRights, reqTypeRights, attrRights, listItemRights};
    const int32_t key = GroupWriter(*m_project).add(name, rights);
    m_directory = m_project->directory();
    const GroupRow* row = m_directory->group(key);
    rights.project = defaultProjectRights;
    return row ? com::makeObject<Group>(*row, description, rights) : com::Ptr<Group>();
}

const com::DispatchTable& Groups::dispatchTable() {
    static const auto table = modelTable<Groups>()
        .get("Count", &Groups::count)
        .method("Add", &Groups::add)
        .get("Item", &Groups::item, com::kDispIdValue)
        .method("_NewEnum", &Groups::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
