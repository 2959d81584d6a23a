#pragma once

namespace vlipos {

// How the trace-matrix builder works, switched by the tests on their thread.
struct TraceMatrixWalk {
    // Every path walked as it stands and the whole document written into the buffer before one
    // final pass: the reference that the shorter walk and the rows written in their final form
    // are checked against.
    bool plain = false;

    static TraceMatrixWalk& current();
};

}  // namespace vlipos
