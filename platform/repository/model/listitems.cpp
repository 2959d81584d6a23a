#include "repository/model/listitems.h"

#include "repository/model/modelerrors.h"

namespace repository {

com::Ptr<ListItem> ListItems::item(const com::Variant& position, int32_t kind) const {
    if (kind != 3)
        raiseBadLookupKind("ListItems", "Item", kind);
    const int32_t i = position.toLong();
    return i >= 1 && i <= count() ? com::makeObject<ListItem>(m_items[size_t(i - 1)]) : com::Ptr<ListItem>();
}

com::SafeArray ListItems::newEnum() const {
    std::vector<com::Variant> entries;
    for (const ListItemDef& d : m_items)
        entries.emplace_back(com::makeObject<ListItem>(d));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& ListItems::dispatchTable() {
    static const auto table = modelTable<ListItems>()
        .get("Count", &ListItems::count)
        .get("Item", &ListItems::item, com::kDispIdValue)
        .method("_NewEnum", &ListItems::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
