#pragma once

#include "repository/model/modelobject.h"

namespace repository {

class AttrValue;
class ListItemValue;

// Veltra40.ListItemValues: the entries of a list attribute's value, in the list's order.
class ListItemValues final : public ModelObject<ListItemValues> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItemValues";
    static constexpr int32_t kClassId = 12;

    explicit ListItemValues(com::Ptr<AttrValue> value);

    int32_t count() const;
    // Item(x, k): k 1 entry key, 2 position from 1, 4 entry text; Nothing when absent.
    com::Ptr<ListItemValue> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<AttrValue> m_value;
};

}  // namespace repository
