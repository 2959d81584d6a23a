#include "repository/model/properties.h"

#include "repository/model/property.h"

namespace repository {

com::Ptr<Property> Properties::item(const com::Variant& nameOrPosition) const {
    if (nameOrPosition.isString()) {
        for (const Entry& entry : m_entries)
            if (entry.first == nameOrPosition.toString())
                return com::makeObject<Property>(entry.first, entry.second);
        return {};
    }
    const int32_t position = nameOrPosition.toLong();
    if (position < 1 || position > count())
        return {};
    const Entry& entry = m_entries[size_t(position - 1)];
    return com::makeObject<Property>(entry.first, entry.second);
}

com::SafeArray Properties::newEnum() const {
    std::vector<com::Variant> entries;
    for (const Entry& entry : m_entries)
        entries.emplace_back(com::makeObject<Property>(entry.first, entry.second));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& Properties::dispatchTable() {
    static const auto table = modelTable<Properties>()
        .get("Count", &Properties::count)
        .get("Item", &Properties::item, com::kDispIdValue)
        .method("_NewEnum", &Properties::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
