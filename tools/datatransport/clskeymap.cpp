/*
 * Publishes a mapping's old and new key by name to late-bound callers, readable and writable,
 * through one table built on first use.
 */
#include "clskeymap.h"

namespace datatransport {

const com::DispatchTable& clsKeyMap::dispatchTable() {
    static const auto table = com::DispatchTable::of<clsKeyMap>(QStringLiteral("clsKeyMap"))
        .get("OldKey", &clsKeyMap::oldKey)
        .let("OldKey", &clsKeyMap::setOldKey)
        .get("NewKey", &clsKeyMap::newKey)
        .let("NewKey", &clsKeyMap::setNewKey);
    return table;
}

}  // namespace datatransport
