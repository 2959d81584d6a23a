#include "repository/model/listitem.h"

namespace repository {

const com::DispatchTable& ListItem::dispatchTable() {
    static const auto table = modelTable<ListItem>()
        .get("Key", &ListItem::key)
        .get("Text", &ListItem::text, com::kDispIdValue)
        .get("GUID", &ListItem::guid)
        .get("Rank", &ListItem::rank)
        .get("AttrKey", &ListItem::attrKey);
    return table;
}

}  // namespace repository
