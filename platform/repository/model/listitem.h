#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/typecatalog.h"

namespace repository {

// Veltra40.ListItem: an entry of a list attribute (VLUSERDEFINEDLISTITEMS).
class ListItem final : public ModelObject<ListItem> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItem";
    static constexpr int32_t kClassId = 11;

    explicit ListItem(ListItemDef def) : m_def(std::move(def)) {}

    int32_t key() const { return m_def.key; }
    QString text() const { return m_def.text; }
    QString guid() const { return m_def.guid; }
    int32_t rank() const { return m_def.rank; }
    int32_t attrKey() const { return m_def.fieldKey; }

    static const com::DispatchTable& dispatchTable();

private:
    ListItemDef m_def;
};

}  // namespace repository
