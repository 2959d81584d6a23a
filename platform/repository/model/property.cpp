#include "repository/model/property.h"

namespace repository {

const com::DispatchTable& Property::dispatchTable() {
    static const auto table = modelTable<Property>()
        .get("Value", &Property::value, com::kDispIdValue)
        .let("Value", &Property::setValue, com::kDispIdValue)
        .get("Name", &Property::name);
    return table;
}

}  // namespace repository
