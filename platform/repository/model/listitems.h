#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/listitem.h"
#include "repository/model/modelobject.h"
#include "repository/model/typecatalog.h"

#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.ListItems: the entries of a list attribute in rank order (empty for other
// attributes), from the project's type catalogue. Nothing saves the list: Add and Delete
// change this object's list (IsModified), Revert reads it again.
class ListItems final : public ModelObject<ListItems, IListItems> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItems";
    static constexpr int32_t kClassId = 11;

    ListItems(com::Ptr<Project> project, const AttrDef& attr);

    int32_t count() const { return int32_t(m_items.size()); }
    // Item(position, 3), from 1; Nothing past the end. Another kind raises 5.
    com::Ptr<ListItem> item(const com::Variant& position, int32_t kind) const;
    com::SafeArray newEnum() const;

    // The members the bridges reach (listitemsedits.cpp). Add(rank, text, default): a new entry
    // (key 0) at that rank, after the others for a rank of 0 or less; Delete(position, 3,
    // removed): `removed` receives the entry taken out, Nothing when there is none.
    com::Ptr<ListItem> add(int32_t rank, const QString& text, bool isDefault);
    void remove(const com::Variant& position, int32_t kind, com::Variant& removed);
    void revert(bool);
    com::Variant enumerator() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    int32_t reqTypeAttrKey() const { return m_attrKey; }
    int32_t reqTypeKey() const { return m_reqTypeKey; }
    bool isModified() const { return m_modified; }

    static const com::DispatchTable& dispatchTable();

private:
    size_t position(const com::Variant& value, int32_t kind, const char* member) const;
    com::Ptr<ListItem> make(const ListItemDef& def) const;
    std::vector<com::Variant> entries() const;

    com::Ptr<Project> m_project;
    int32_t m_attrKey;
    int32_t m_reqTypeKey = 0;
    int32_t m_dataType;
    std::vector<ListItemDef> m_items;
    bool m_modified = false;
};

}  // namespace repository
