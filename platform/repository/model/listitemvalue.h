#pragma once

#include "repository/model/modelobject.h"

namespace repository {

class AttrValue;

// Veltra40.ListItemValue: one entry of a list attribute and whether it is part of the value.
class ListItemValue final : public ModelObject<ListItemValue> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItemValue";
    static constexpr int32_t kClassId = 12;

    ListItemValue(com::Ptr<AttrValue> value, int32_t itemKey);

    int32_t key() const { return m_itemKey; }
    QString text() const;
    bool selected() const;
    // Changes the value at once. Selecting an entry of a single-selection list deselects the
    // one selected before. Raises 0x800403E8 without the right to change the value or entry.
    void setSelected(bool on);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<AttrValue> m_value;
    int32_t m_itemKey;
};

}  // namespace repository
