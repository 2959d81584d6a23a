/*
 * Builds ExternalProjects' dispatch table once from the shared ItemCollection members.
 */
#include "basecomp/externalprojects.h"

namespace basecomp {

const com::DispatchTable& ExternalProjects::dispatchTable() {
    static const auto table = members<ExternalProjects>("ExternalProjects", false);
    return table;
}

}  // namespace basecomp
