/*
 * Shows one entry of a list attribute as selected or not for one requirement. It stores no
 * selection itself: reading looks for the entry's key in the requirement's value, and writing
 * changes a copy of that value and hands it back to the requirement.
 */
#include "repository/model/listitemvalue.h"

#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/typecatalog.h"

#include <algorithm>

namespace repository {

ListItemValue::ListItemValue(com::Ptr<AttrValue> value, int32_t itemKey) : m_value(std::move(value)), m_itemKey(itemKey) {}

QString ListItemValue::text() const {
    const ListItemDef* item = m_value->definition()->listItem(m_itemKey);
    // A key the definition does not know gives an empty text.
    return item ? item->text : QString();
}

bool ListItemValue::selected() const {
    // The local copy matters: both iterators below must come from the same list.
    const StoredValue v = m_value->requirement()->value(m_value->key());
    return std::find(v.listItems.begin(), v.listItems.end(), m_itemKey) != v.listItems.end();
}

void ListItemValue::setSelected(bool on) {
    const com::Ptr<Requirement> requirement = m_value->requirement();
    const AttrDef* attr = m_value->definition();
    // Checked before the rights and before the value is read, so a refused write changes nothing.
    requirement->project()->requireWritable("ListItemValue", "Selected");
    // A new requirement skips the rights. Otherwise both are needed, on the attribute's value and
    // on this very entry.
    if (!requirement->isNew() &&
        (!requirement->isValuePermitted(attr->key, 3) || !right::grants(requirement->project()->rights().listItem(m_itemKey), 3)))
        raiseModelError(modelerr::WriteRefused, "ListItemValue", "Selected",
                        QStringLiteral("You may not change the value of %1.").arg(attr->label));
    StoredValue v = requirement->value(attr->key);
    auto it = std::find(v.listItems.begin(), v.listItems.end(), m_itemKey);
    if (on && it == v.listItems.end()) {
        // A single list holds one entry: with 3 selected, selecting 5 leaves just 5. Clearing
        // invalidates it, which is not used again on this path.
        if (attr->dataType == datatype::SingleList)
            v.listItems.clear();
        v.listItems.push_back(m_itemKey);
        // Keep the list's order.
        std::sort(v.listItems.begin(), v.listItems.end(), [attr](int32_t a, int32_t b) {
            const ListItemDef* x = attr->listItem(a);
            const ListItemDef* y = attr->listItem(b);
            // Entries the definition does not know count as rank 0 and so come before those ranked
            // from 1.
            return (x ? x->rank : 0) < (y ? y->rank : 0);
        });
    } else if (!on && it != v.listItems.end()) {
        v.listItems.erase(it);
    } else {
        // Already in the wanted state, so setValue is not called.
        return;
    }
    requirement->setValue(attr->key, v, "ListItemValue", "Selected");
}

// In the order of the bridged interface's slots.
const com::DispatchTable& ListItemValue::dispatchTable() {
    using C = ListItemValue;
    static const auto table = modelTable<C>()
        .get("Selected", &C::selected)
        .let("Selected", &C::setSelected)
        .get("Key", &C::key)
        .get("Text", &C::text, com::kDispIdValue)
        .method("IsModified", &C::isModified)
        .method("Revert", &C::revert)
        .get("Context", &C::context)
        .get("Rank", &C::rank)
        .get("AttrValueKey", &C::attrValueKey)
        .get("ReqTypeKey", &C::reqTypeKey)
        .get("DataType", &C::dataType)
        .get("DataTypeName", &C::dataTypeName)
        .method("IsPermitted", &C::isPermitted)
        .get("Permissions", &C::permissions)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("Requirement", &C::requirement);
    return table;
}

}  // namespace repository
