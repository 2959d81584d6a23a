/*
 * Serves the View dispatch table, built on first call from the NamedItemMembers getters.
 */
#include "basecomp/view.h"

namespace basecomp {

const com::DispatchTable& View::dispatchTable() {
    static const auto table = NamedItemMembers<View>::table("View");
    return table;
}

}  // namespace basecomp
