/*
 * Answers questions about a value's state and place, and selects or clears its list entries.
 * Nothing is cached here: each call reads the requirement or the type catalog's definition. A
 * value without a requirement answers with false, 0 or null where the method has a fallback for
 * it.
 */
#include "repository/model/application.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/typecatalog.h"

namespace repository {

bool AttrValue::isModified() const { return m_requirement && m_requirement->pendingValue(m_attrKey).has_value(); }

com::Ptr<AttrValues> AttrValue::context() const { return m_requirement ? m_requirement->attrValues() : com::Ptr<AttrValues>(); }

// An attribute with no definition ranks 0.
int32_t AttrValue::rank() const {
    const AttrDef* d = definition();
    return d ? d->rank : 0;
}

int32_t AttrValue::reqTypeKey() const { return m_requirement ? m_requirement->reqTypeKey() : 0; }

com::Ptr<Application> AttrValue::application() const {
    return m_requirement ? m_requirement->project()->application() : com::Ptr<Application>();
}

com::Ptr<ListItemValue> AttrValue::listItemValue(const com::Variant& value, int32_t kind) {
    const com::Ptr<ListItemValues> values = listItemValues();
    return values ? values->item(value, kind) : com::Ptr<ListItemValue>();
}

com::Ptr<ListItemValue> AttrValue::selectedListItemValue() {
    const com::Ptr<ListItemValues> values = listItemValues();
    if (!values)
        return {};
    // Uses this value's own lookup mode. The first selected key is then turned into its entry by
    // key (kind 1).
    const std::vector<int32_t> selected = m_requirement->value(m_attrKey, m_lookup).listItems;
    return selected.empty() ? com::Ptr<ListItemValue>() : values->item(selected.front(), 1);
}

// Type checks come first, then the right, and only then is the value touched, so a refused call
// leaves the selection as it was.
void AttrValue::resetAllListItemValues(bool select) {
    const AttrDef* d = definition();
    if (!d || !datatype::isList(d->dataType))
        raiseModelError(com::kErrInvalidProcedureCall, "AttrValue", "ResetAllListItemValues", QStringLiteral("The value is not of a list."));
    if (select && d->dataType == datatype::SingleList)
        raiseModelError(com::kErrInvalidProcedureCall, "AttrValue", "ResetAllListItemValues",
                        QStringLiteral("Every entry can be selected only in a multi-select list."));
    requireChangeable(*d, "ResetAllListItemValues");
    StoredValue v = m_requirement->value(m_attrKey, m_lookup);
    v.listItems.clear();
    // Follows the definition's order: entries Linux, Windows, macOS give those three keys. The
    // loop is skipped for false, which leaves an empty selection to be written.
    if (select)
        for (const ListItemDef& item : d->listItems)
            v.listItems.push_back(item.key);
    m_requirement->setValue(m_attrKey, v, "AttrValue", "ResetAllListItemValues");
}

}  // namespace repository
