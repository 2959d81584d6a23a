#include "repository/model/groups.h"

#include "repository/model/group.h"
#include "repository/model/modelerrors.h"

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

const com::DispatchTable& Groups::dispatchTable() {
    static const auto table = modelTable<Groups>()
        .get("Count", &Groups::count)
        .get("Item", &Groups::item, com::kDispIdValue)
        .method("_NewEnum", &Groups::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
