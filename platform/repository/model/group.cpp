#include "repository/model/group.h"

namespace repository {

const com::DispatchTable& Group::dispatchTable() {
    static const auto table = modelTable<Group>()
        .get("Key", &Group::key)
        .get("Name", &Group::name, com::kDispIdValue)
        .get("GUID", &Group::guid);
    return table;
}

}  // namespace repository
