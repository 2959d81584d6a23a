/*
 * Serves the entries of a list attribute from the definition's listItems, read anew through the
 * attribute value at each call. A lookup or an enumeration creates new ListItemValue objects that
 * hold the shared value and an entry key, so nothing is kept here and two lookups of one entry
 * give two objects.
 */
#include "repository/model/listitemvalues.h"

#include "repository/model/attrvalue.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuecollectiontable.h"

namespace repository {

ListItemValues::ListItemValues(com::Ptr<AttrValue> value) : m_value(std::move(value)) {}

int32_t ListItemValues::count() const {
    return int32_t(m_value->definition()->listItems.size());
}

com::Ptr<ListItemValue> ListItemValues::item(const com::Variant& value, int32_t kind) {
    const std::vector<ListItemDef>& items = m_value->definition()->listItems;
    for (size_t i = 0; i < items.size(); ++i) {
        bool match = false;
        switch (kind) {
        case 1: match = items[i].key == value.toLong(); break;
        // Positions start at 1: index 0 answers to 1, while 0 or a number past the end matches
        // nothing.
        case 2: match = int32_t(i) + 1 == value.toLong(); break;
        // Case is ignored, and of two matching entries the first in list order wins.
        case 4: match = items[i].text.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("ListItemValues", "Item", kind);
        }
        if (match)
            return com::makeObject<ListItemValue>(m_value, items[i].key);
    }
    return {};
}

std::vector<com::Variant> ListItemValues::entries() {
    std::vector<com::Variant> entries;
    for (const ListItemDef& item : m_value->definition()->listItems)
        entries.emplace_back(com::makeObject<ListItemValue>(m_value, item.key));
    return entries;
}

com::SafeArray ListItemValues::newEnum() { return enumerationArray(entries()); }

const com::DispatchTable& ListItemValues::dispatchTable() {
    static const auto table = valueCollectionTable<ListItemValues>();
    return table;
}

}  // namespace repository
