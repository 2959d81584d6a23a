#pragma once

#include "sql/sqlrows.h"

#include "scripting/dictionary.h"

#include <optional>

namespace vlipos {

// The attribute matrix's module state, one per thread: the rows of the build's statements,
// which trace statements run, the discussion indicators and the export-to-CSV switch the view
// builder sets before each build.
struct AttrMatrixState {
    std::optional<SqlRows> reqs;
    std::optional<SqlRows> listValues;
    std::optional<SqlRows> fieldValues;
    std::optional<SqlRows> traceToRels;
    std::optional<SqlRows> traceFromRels;
    bool traceToWanted = false;
    bool traceFromWanted = false;
    com::Ptr<scripting::Dictionary> discInd;
    bool exportToCSV = false;

    // The end of every build: rows, trace flags and indicators.
    void clear();

    static AttrMatrixState& current();
};

}  // namespace vlipos
