/*
 * Builds Catalog's dispatch table once from the shared ItemCollection members, NewEnum as a
 * method.
 */
#include "basecomp/catalog.h"

namespace basecomp {

const com::DispatchTable& Catalog::dispatchTable() {
    static const auto table = members<Catalog>("Catalog", false);
    return table;
}

}  // namespace basecomp
