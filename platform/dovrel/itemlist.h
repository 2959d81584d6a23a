#pragma once

#include "com/dispatch.h"

#include <vector>

namespace dovrel {

// A read-only collection: Count and Item from 1 (the default member), of objects or texts.
class ItemList final : public com::AutomationObject<ItemList> {
public:
    explicit ItemList(std::vector<com::Variant> items) : m_items(std::move(items)) {}
    int32_t count() const { return int32_t(m_items.size()); }
    com::Variant item(int32_t index) const;
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> m_items;
};

}  // namespace dovrel
