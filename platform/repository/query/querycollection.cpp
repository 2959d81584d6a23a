#include "repository/query/querycollection.h"

#include "com/error.h"

namespace repository {

com::Variant QueryCollection::item(int32_t index) const {
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_items[size_t(index - 1)];
}

const com::DispatchTable& QueryCollection::dispatchTable() {
    static const auto t = table()
        .get("Count", &QueryCollection::count)
        .get("Item", &QueryCollection::item, com::kDispIdValue)
        .method("_NewEnum", &QueryCollection::newEnum, com::kDispIdNewEnum);
    return t;
}

}  // namespace repository
