/*
 * Linear first-match lookups over the run's grid cells and result columns. The pointers they
 * return lead into the vectors themselves, so a later Add can invalidate them.
 */
#include "reportmodel.h"

#include <algorithm>

namespace metrics {

RptCell* RptCells::Grid(int32_t row, int32_t column) {
    const auto it = std::find_if(m_cells.begin(), m_cells.end(),
                                 [&](const RptCell& c) { return c.Column == column && c.Row == row; });
    return it == m_cells.end() ? nullptr : &*it;
}

RepColumn* RepColumns::GetByColumnIdx(int32_t column) {
    const auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const RepColumn& c) { return c.Column == column; });
    return it == m_columns.end() ? nullptr : &*it;
}

int32_t RepColumns::FindColumn(int32_t filterIndex) const {
    const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                 [&](const RepColumn& c) { return c.FilterIndex == filterIndex; });
    // 0 doubles as the answer for an unknown filter, so real result columns need other numbers.
    return it == m_columns.end() ? 0 : it->Column;
}

}  // namespace metrics
