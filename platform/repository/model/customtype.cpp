#include "repository/model/customtype.h"

namespace repository {

const com::DispatchTable& CustomType::dispatchTable() {
    static const auto table = modelTable<CustomType>()
        .get("ProgID", &CustomType::progId)
        .get("Name", &CustomType::name, com::kDispIdValue);
    return table;
}

}  // namespace repository
