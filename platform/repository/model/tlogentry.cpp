/*
 * Publishes a log entry's four text properties to automation, each with a put and a get.
 */
#include "repository/model/tlogentry.h"

namespace repository {

// In the order of the bridged interface's slots.
const com::DispatchTable& TLogEntry::dispatchTable() {
    using C = TLogEntry;
    // Built on the first call and shared by every entry after that.
    static const auto table = modelTable<C>()
        .let("TableName", &C::setTableName)
        .let("TID", &C::setTid)
        .let("ColumnName", &C::setColumnName)
        .let("ColumnValue", &C::setColumnValue)
        .get("TableName", &C::tableName)
        .get("TID", &C::tid)
        .get("ColumnName", &C::columnName)
        .get("ColumnValue", &C::columnValue);
    return table;
}

}  // namespace repository
