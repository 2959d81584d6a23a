#pragma once

#include "com/dispatch.h"

#include <vector>

namespace dovrel {

// A read-only collection of objects: Count and Item from 1 (the default member).
class ObjectList final : public com::AutomationObject<ObjectList> {
public:
    explicit ObjectList(std::vector<com::Ptr<com::Dispatchable>> items) : m_items(std::move(items)) {}
    int32_t count() const { return int32_t(m_items.size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Ptr<com::Dispatchable>> m_items;
};

}  // namespace dovrel
