#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

#include <utility>
#include <vector>

namespace repository {

class Property;

// Veltra40.Properties: named values in a fixed order (a project file's properties).
class Properties final : public ModelObject<Properties, IProperties> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Properties";
    static constexpr int32_t kClassId = 24;

    using Entry = std::pair<QString, QString>;
    explicit Properties(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    int32_t count() const { return int32_t(m_entries.size()); }
    // Item(name) (exact name) or Item(position from 1); Nothing when absent.
    com::Ptr<Property> item(const com::Variant& nameOrPosition) const;
    com::SafeArray newEnum() const;
    // The members the bridges reach: Value(name | position) is the item's value, "" when absent.
    com::Variant enumerator() const;
    QString value(const com::Variant& nameOrPosition) const;

    static const com::DispatchTable& dispatchTable();

private:
    const Entry* find(const com::Variant& nameOrPosition) const;
    std::vector<com::Variant> entries() const;

    std::vector<Entry> m_entries;
};

}  // namespace repository
