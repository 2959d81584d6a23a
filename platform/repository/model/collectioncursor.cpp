/*
 * Checks a one-based position before storing it from zero; a refused position leaves the cursor
 * where it was.
 */
#include "repository/model/collectioncursor.h"

#include "com/error.h"

namespace repository {

void CollectionCursor::setPosition(int32_t position, int32_t count, const QString& source) {
    if (position < 1 || position > count)
        throw com::Error(com::kErrInvalidProcedureCall, source,
                         QStringLiteral("Position %1 is not in 1 to %2.").arg(position).arg(count));
    // Position 3 of 5 is stored as index 2.
    m_index = position - 1;
}

}  // namespace repository
