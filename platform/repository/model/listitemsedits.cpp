/*
 * Changes the collection's own copy of the definitions and marks it modified; the catalogue is
 * only read, when Revert takes the list from it again.
 */
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/listitems.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

namespace repository {

com::Ptr<ListItem> ListItems::add(int32_t rank, const QString& text, bool isDefault) {
    ListItemDef def;
    def.fieldKey = m_attrKey;
    // With 3 entries, rank 2 inserts at index 1, while ranks 0 and 9 append at index 3 and the
    // entry gets rank 4.
    const size_t at = rank >= 1 && rank <= count() ? size_t(rank - 1) : m_items.size();
    def.rank = int32_t(at) + 1;
    def.text = text;
    m_items.insert(m_items.begin() + qsizetype(at), def);
    m_modified = true;
    const com::Ptr<ListItem> made = make(def);
    // The default flag lives on the returned object, not in the stored definition.
    made->setDefault(isDefault);
    return made;
}

void ListItems::remove(const com::Variant& value, int32_t kind, com::Variant& removed) {
    const size_t i = position(value, kind, "Delete");
    if (i == m_items.size()) {
        removed = com::Variant::nothing();
        return;
    }
    // The entry must be built before the erase, which destroys the definition it is copied from.
    removed = com::Variant(com::Ptr<com::Dispatchable>(make(m_items[i])));
    m_items.erase(m_items.begin() + qsizetype(i));
    m_modified = true;
}

void ListItems::revert(bool) {
    if (const AttrDef* attr = m_project->catalog()->attr(m_attrKey))
        m_items = attr->listItems;
    m_modified = false;
}

com::Variant ListItems::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> ListItems::application() const { return m_project->application(); }

}  // namespace repository
