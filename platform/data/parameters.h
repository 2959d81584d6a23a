#pragma once

#include "data/parameter.h"

#include "com/dispatch.h"

#include <QVariant>

#include <vector>

namespace data {

// A command's parameters in order: Item by 0-based index or by name (without case).
class Parameters final : public com::AutomationObject<Parameters> {
public:
    void append(com::Ptr<Parameter> parameter);
    int32_t count() const { return int32_t(m_items.size()); }
    // 3265 when there is no such parameter.
    com::Ptr<Parameter> item(const com::Variant& index) const;
    void remove(const com::Variant& index);
    void refresh() {}

    // The values to bind, in order.
    std::vector<QVariant> values() const;

    static const com::DispatchTable& dispatchTable();

private:
    size_t position(const com::Variant& index) const;

    std::vector<com::Ptr<Parameter>> m_items;
};

}  // namespace data
