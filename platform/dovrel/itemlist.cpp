/*
 * Serves a collection to late-bound callers: item turns an index from 1 into a vector position and
 * throws for 0 or count() + 1; Item is the default member.
 */
#include "dovrel/itemlist.h"

#include "com/error.h"

namespace dovrel {

com::Variant ItemList::item(int32_t index) const {
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_items[size_t(index - 1)];
}

const com::DispatchTable& ItemList::dispatchTable() {
    static const auto table = com::DispatchTable::of<ItemList>(QStringLiteral("ItemList"))
        .method("Item", &ItemList::item, com::kDispIdValue)
        .get("Count", &ItemList::count, 1);
    return table;
}

}  // namespace dovrel
