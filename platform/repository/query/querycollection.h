#pragma once

#include "repository/query/queryobject.h"

#include "com/safearray.h"
#include "com/variant.h"

#include <vector>

namespace repository {

// VlQueryEngine.Collection: the collections the query definitions return (Count, Item from 1,
// _NewEnum).
class QueryCollection final : public QueryObject<QueryCollection> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.Collection";

    explicit QueryCollection(std::vector<com::Variant> items) : m_items(std::move(items)) {}

    int32_t count() const { return int32_t(m_items.size()); }
    // Raises 9 outside 1..Count.
    com::Variant item(int32_t index) const;
    com::SafeArray newEnum() const { return com::SafeArray::fromVector(m_items); }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> m_items;
};

}  // namespace repository
