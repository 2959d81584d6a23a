#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/requirement.h"

#include <vector>

namespace repository {

class AttrValue;
class Requirement;

// Veltra40.AttrValues: the attribute values of a requirement, in the type's attribute order.
class AttrValues final : public ModelObject<AttrValues> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.AttrValues";
    static constexpr int32_t kClassId = 10;

    explicit AttrValues(com::Ptr<Requirement> requirement);

    int32_t count() const { return int32_t(m_attrKeys.size()); }
    // Item(x, k): k 1 attribute key, 2 position from 1, 4 label; Nothing when absent.
    com::Ptr<AttrValue> item(const com::Variant& value, int32_t kind);
    com::Ptr<Requirement> requirement() const { return m_requirement; }
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> m_requirement;
    std::vector<int32_t> m_attrKeys;
};

}  // namespace repository
