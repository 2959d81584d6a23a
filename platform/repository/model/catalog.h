#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/catalogitem.h"
#include "repository/model/modelobject.h"

#include <optional>
#include <vector>

namespace repository {

class Application;

// Veltra40.Catalog: the projects the user of this account opened (Application::PersonalCatalog),
// kept per user in the registry, in key order.
class Catalog final : public ModelObject<Catalog, ICatalog> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Catalog";
    static constexpr int32_t kClassId = 24;

    Catalog() { refresh(); }
    explicit Catalog(com::Ptr<Application> application) : m_application(std::move(application)) { refresh(); }

    // Records an opened project: its entry (found by path) is updated, else a new one added.
    static void record(const QString& name, const QString& fullPath, const QString& projectKey);

    void refresh();
    int32_t count() const { return int32_t(m_entries.size()); }
    // Item(x, k): k 1 item key, 2 position from 1 (the default); Nothing when absent.
    com::Ptr<CatalogItem> item(const com::Variant& value, std::optional<int32_t> kind) const;
    com::SafeArray newEnum() const;

    // The members the bridges reach (catalogedits.cpp). Add(full path, name, project key,
    // version) records the project as record() does (an entry of that path is updated) and
    // answers its item; Delete(x, k) removes the entry Item(x, k) names (nothing when absent).
    com::Ptr<Application> application() const { return m_application; }
    com::Ptr<CatalogItem> add(const QString& fullPath, const QString& name, const QString& projectKey, const QString& version);
    void remove(const com::Variant& value, std::optional<int32_t> kind);
    com::Variant enumerator() const;

    // The registry key of an entry, and its values written or removed.
    static QString registryKey(int32_t key);
    static void store(const CatalogEntry& entry);
    static void erase(int32_t key);

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries() const;

    com::Ptr<Application> m_application;
    std::vector<CatalogEntry> m_entries;
};

}  // namespace repository
