/*
 * Builds the dispatch table of Packages once, from the shared collection members.
 */
#include "basecomp/packages.h"

namespace basecomp {

const com::DispatchTable& Packages::dispatchTable() {
    static const auto table = members<Packages>("Packages", false);
    return table;
}

}  // namespace basecomp
