/*
 * Serves a collection of objects to late-bound callers: item takes an index from 1 and throws
 * outside 1 to count(), so an empty list refuses every index.
 */
#include "dovrel/objectlist.h"

#include "com/error.h"

namespace dovrel {

com::Ptr<com::Dispatchable> ObjectList::item(int32_t index) const {
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_items[size_t(index - 1)];
}

const com::DispatchTable& ObjectList::dispatchTable() {
    static const auto table = com::DispatchTable::of<ObjectList>(QStringLiteral("ObjectList"))
        .method("Item", &ObjectList::item, com::kDispIdValue)
        .get("Count", &ObjectList::count, 1);
    return table;
}

}  // namespace dovrel
