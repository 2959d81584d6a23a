#include "repository/model/user.h"

namespace repository {

const com::DispatchTable& User::dispatchTable() {
    static const auto table = modelTable<User>()
        .get("Key", &User::key)
        .get("Name", &User::name, com::kDispIdValue)
        .get("FullName", &User::fullName)
        .get("EMailAddress", &User::emailAddress)
        .get("GroupKey", &User::groupKey)
        .get("IsActive", &User::isActive)
        .get("GUID", &User::guid);
    return table;
}

}  // namespace repository
