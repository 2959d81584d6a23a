#pragma once

#include "repository/model/catalogitem.h"
#include "repository/model/modelobject.h"

#include <optional>
#include <vector>

namespace repository {

// Veltra40.Catalog: the projects the user of this account opened (Application::PersonalCatalog),
// kept per user in the registry, in key order.
class Catalog final : public ModelObject<Catalog> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Catalog";
    static constexpr int32_t kClassId = 24;

    Catalog() { refresh(); }

    // Records an opened project: its entry (found by path) is updated, else a new one added.
    static void record(const QString& name, const QString& fullPath, const QString& projectKey);

    void refresh();
    int32_t count() const { return int32_t(m_entries.size()); }
    // Item(x, k): k 1 item key, 2 position from 1 (the default); Nothing when absent.
    com::Ptr<CatalogItem> item(const com::Variant& value, std::optional<int32_t> kind) const;
    com::SafeArray newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<CatalogEntry> m_entries;
};

}  // namespace repository
