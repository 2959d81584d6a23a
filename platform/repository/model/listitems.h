#pragma once

#include "repository/model/listitem.h"
#include "repository/model/modelobject.h"
#include "repository/model/typecatalog.h"

#include <vector>

namespace repository {

// Veltra40.ListItems: the entries of a list attribute in rank order (empty for other
// attributes), from the project's type catalogue.
class ListItems final : public ModelObject<ListItems> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItems";
    static constexpr int32_t kClassId = 11;

    explicit ListItems(std::vector<ListItemDef> items) : m_items(std::move(items)) {}

    int32_t count() const { return int32_t(m_items.size()); }
    // Item(position, 3), from 1; Nothing past the end. Another kind raises 5.
    com::Ptr<ListItem> item(const com::Variant& position, int32_t kind) const;
    com::SafeArray newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<ListItemDef> m_items;
};

}  // namespace repository
