/*
 * Publishes the property's members by name; reading and assigning Value share the default dispatch
 * id, so both work on the bare object.
 */
#include "repository/model/property.h"

namespace repository {

const com::DispatchTable& Property::dispatchTable() {
    using C = Property;
    static const auto table = modelTable<C>()
        .get("Name", &C::name)
        .get("Value", &C::value, com::kDispIdValue)
        .let("Value", &C::setValue, com::kDispIdValue)
        .get("IsHidden", &C::isHidden)
        .let("IsHidden", &C::setHidden);
    return table;
}

}  // namespace repository
