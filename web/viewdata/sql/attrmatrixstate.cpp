/*
 * Clears what a build collected but keeps exportToCSV, and gives each thread a state of its own.
 */
#include "sql/attrmatrixstate.h"

namespace vlipos {

void AttrMatrixState::clear() {
    reqs.reset();
    listValues.reset();
    fieldValues.reset();
    traceToRels.reset();
    traceFromRels.reset();
    traceToWanted = false;
    traceFromWanted = false;
    discInd = nullptr;
}

AttrMatrixState& AttrMatrixState::current() {
    thread_local AttrMatrixState state;
    return state;
}

}  // namespace vlipos
