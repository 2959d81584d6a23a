/*
 * Answers the bridge members of the collection and of its entries by forwarding to the attribute
 * value they hold, and through it to the requirement and the project. Neither class keeps state of
 * its own for this.
 */
#include "repository/model/application.h"
#include "repository/model/attrvalue.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/rights.h"
#include "repository/model/typecatalog.h"

#include "com/enumerator.h"

namespace repository {

com::Variant ListItemValues::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

// The modified state is kept by the requirement under the attribute's key, so the collection and
// its entries answer alike.
bool ListItemValues::isModified() const { return requirement()->valueModified(m_value->key()); }

void ListItemValues::revert(bool) { m_value->revert(); }

com::Ptr<Application> ListItemValues::application() const { return project()->application(); }

com::Ptr<Project> ListItemValues::project() const { return m_value->project(); }

com::Ptr<Requirement> ListItemValues::requirement() const { return m_value->requirement(); }

bool ListItemValue::isModified() const { return requirement()->valueModified(m_value->key()); }

// Reverts the whole attribute value, not this entry alone; the argument is ignored.
void ListItemValue::revert(bool) { m_value->revert(); }

int32_t ListItemValue::rank() const {
    // An entry key that the definition does not hold gives rank 0.
    const ListItemDef* item = m_value->definition()->listItem(m_itemKey);
    return item ? item->rank : 0;
}

int32_t ListItemValue::attrValueKey() const { return m_value->key(); }

int32_t ListItemValue::reqTypeKey() const { return requirement()->reqTypeKey(); }

int32_t ListItemValue::dataType() const { return m_value->dataType(); }

QString ListItemValue::dataTypeName() const { return m_value->dataTypeName(); }

bool ListItemValue::isPermitted(int32_t access) const {
    // Both rights must grant the access; the entry's right is looked up only when the value's has
    // granted it.
    return m_value->isPermitted(access) && right::grants(project()->rights().listItem(m_itemKey), access);
}

com::Ptr<Application> ListItemValue::application() const { return project()->application(); }

com::Ptr<Project> ListItemValue::project() const { return m_value->project(); }

com::Ptr<Requirement> ListItemValue::requirement() const { return m_value->requirement(); }

}  // namespace repository
