/*
 * Serves the Views dispatch table, built on the first call and then reused.
 */
#include "basecomp/views.h"

namespace basecomp {

const com::DispatchTable& Views::dispatchTable() {
    static const auto table = members<Views>("Views", true);
    return table;
}

}  // namespace basecomp
