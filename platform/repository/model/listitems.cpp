/*
 * Serves a list attribute's entries from its own copy of their definitions. Item and the
 * enumeration both turn definitions into new ListItem objects, so the collection holds no entry
 * objects itself.
 */
#include "repository/model/listitems.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

namespace repository {

// The catalogue is reached through m_project, not the parameter, which has been moved from. This
// relies on m_project being declared before m_reqTypeKey.
ListItems::ListItems(com::Ptr<Project> project, const AttrDef& attr)
    : m_project(std::move(project)), m_attrKey(attr.key), m_reqTypeKey(m_project->catalog()->reqTypeKeyOf(attr.key)),
      m_dataType(attr.dataType), m_items(attr.listItems) {}

// Makes a new object on each call, so an edit made on one entry does not show when the same
// position is asked for again.
com::Ptr<ListItem> ListItems::make(const ListItemDef& def) const {
    return com::makeObject<ListItem>(m_project, m_reqTypeKey, m_dataType, def);
}

// Turns a position from 1 into an index, with the list's size as the mark for none. With 3
// entries, 1 gives 0 and 3 gives 2, while 0 and 4 both give 3. Callers must test for the size
// before indexing.
size_t ListItems::position(const com::Variant& value, int32_t kind, const char* member) const {
    if (kind != 3)
        raiseBadLookupKind("ListItems", member, kind);
    const int32_t i = value.toLong();
    return i >= 1 && i <= count() ? size_t(i - 1) : m_items.size();
}

com::Ptr<ListItem> ListItems::item(const com::Variant& value, int32_t kind) const {
    const size_t i = position(value, kind, "Item");
    return i < m_items.size() ? make(m_items[i]) : com::Ptr<ListItem>();
}

std::vector<com::Variant> ListItems::entries() const {
    std::vector<com::Variant> entries;
    for (const ListItemDef& d : m_items)
        entries.emplace_back(make(d));
    return entries;
}

com::SafeArray ListItems::newEnum() const { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& ListItems::dispatchTable() {
    using C = ListItems;
    static const auto table = modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("Add", &C::add)
        .method("Delete", &C::remove)
        .get("Project", &C::project)
        .get("ReqTypeAttrKey", &C::reqTypeAttrKey)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .get("Application", &C::application)
        .get("ReqTypeKey", &C::reqTypeKey)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
