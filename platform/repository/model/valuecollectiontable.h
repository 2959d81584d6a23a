#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// The dispatch table of a requirement's value collection (AttrValues, ListItemValues): their
// bridged interfaces list the same members in the same slot order; _NewEnum stays for
// late-bound For Each.
template <class C>
com::DispatchTable::Builder<C> valueCollectionTable() {
    auto table = modelTable<C>();
    table.get("Item", &C::item, com::kDispIdValue)
        .method("NewEnum", &C::enumerator)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("Requirement", &C::requirement)
        .method("Sweep", &C::sweep)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
