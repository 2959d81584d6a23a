#include "repository/model/users.h"

#include "repository/model/user.h"
#include "repository/model/modelerrors.h"

namespace repository {

com::Ptr<User> Users::item(const com::Variant& value, std::optional<int32_t> kind) {
    const int32_t k = kind.value_or(1);
    const auto* row = k == 1 ? m_directory->user(value.toLong())
                    : k == 2 ? m_directory->userNamed(value.toString())
                             : nullptr;
    if (k != 1 && k != 2)
        raiseBadLookupKind("Users", "Item", k);
    return row ? com::makeObject<User>(*row) : com::Ptr<User>();
}

com::SafeArray Users::newEnum() {
    std::vector<com::Variant> entries;
    for (const auto& row : m_directory->users())
        entries.emplace_back(com::makeObject<User>(row));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& Users::dispatchTable() {
    static const auto table = modelTable<Users>()
        .get("Count", &Users::count)
        .get("Item", &Users::item, com::kDispIdValue)
        .method("_NewEnum", &Users::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
