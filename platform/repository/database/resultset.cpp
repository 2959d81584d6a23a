/*
 * Joins partial results into one by moving later rows behind the earlier ones.
 */
#include "repository/database/resultset.h"

namespace repository {

void ResultSet::append(ResultSet&& more) {
    if (columns.empty()) {
        *this = std::move(more);
        return;
    }
    if (more.columns.size() != columns.size())
        return;
    values.insert(values.end(), std::make_move_iterator(more.values.begin()), std::make_move_iterator(more.values.end()));
    // A count of -1 means none, so -1 followed by 3 gives 3, not 2.
    if (more.rowsAffected >= 0)
        rowsAffected = (rowsAffected < 0 ? 0 : rowsAffected) + more.rowsAffected;
}

}  // namespace repository
