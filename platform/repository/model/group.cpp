#include "repository/model/group.h"

namespace repository {

const com::DispatchTable& Group::dispatchTable() {
    static const auto table = modelTable<Group>()
        .get("Key", &Group::key)
        .get("Name", &Group::name, com::kDispIdValue)
        .get("GUID", &Group::guid)
        .get("Description", &Group::description)
        .get("DefProjPermissions", &Group::defProjPermissions)
        .get("DefDocTypePermissions", &Group::defDocTypePermissions)
        .get("DefReqTypePermissions", &Group::defReqTypePermissions)
        .get("DefAttrPermissions", &Group::defAttrPermissions)
        .get("DefListItemPermissions", &Group::defListItemPermissions);
    return table;
}

}  // namespace repository
