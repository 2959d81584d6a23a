/*
 * Builds Document's dispatch table once from the shared NamedItemMembers.
 */
#include "basecomp/document.h"

namespace basecomp {

const com::DispatchTable& Document::dispatchTable() {
    static const auto table = NamedItemMembers<Document>::table("Document");
    return table;
}

}  // namespace basecomp
