/*
 * Builds Documents' dispatch table once from the shared ItemCollection members.
 */
#include "basecomp/documents.h"

namespace basecomp {

const com::DispatchTable& Documents::dispatchTable() {
    static const auto table = members<Documents>("Documents", false);
    return table;
}

}  // namespace basecomp
