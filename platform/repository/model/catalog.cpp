#include "repository/model/catalog.h"

#include "repository/model/modelerrors.h"
#include "repository/model/pathtext.h"
#include "win/registry.h"

#include <algorithm>

namespace repository {

namespace {

const QString kKey = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Catalog");

std::vector<CatalogEntry> readEntries() {
    std::vector<CatalogEntry> entries;
    for (const QString& name : win::subKeyNames(win::HKEY_CURRENT_USER, kKey)) {
        bool number = false;
        const int32_t key = name.toInt(&number);
        if (!number || key <= 0)
            continue;
        const QString sub = Catalog::registryKey(key);
        const auto text = [&](const char* value) {
            return win::readString(win::HKEY_CURRENT_USER, sub, QString::fromLatin1(value)).value_or(QString());
        };
        entries.push_back(
            CatalogEntry{key, text("Name"), text("FullPath"), text("ProjectKey"), text("Version"), text("LastOpened")});
    }
    std::sort(entries.begin(), entries.end(), [](const CatalogEntry& a, const CatalogEntry& b) { return a.key < b.key; });
    return entries;
}

}  // namespace

void Catalog::record(const QString& name, const QString& fullPath, const QString& projectKey) {
    const QString path = canonicalPath(fullPath);
    const std::vector<CatalogEntry> entries = readEntries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const CatalogEntry& e) { return e.fullPath == path; });
    CatalogEntry entry;
    if (found != entries.end()) {
        if (found->name == name && found->projectKey == projectKey)
            return;  // recorded as it stands: nothing to write
        entry = *found;
    } else {
        entry.key = entries.empty() ? 1 : entries.back().key + 1;
    }
    entry.name = name;
    entry.fullPath = path;
    entry.projectKey = projectKey;
    store(entry);
}

QString Catalog::registryKey(int32_t key) {
    return kKey + u'\\' + QString::number(key);
}

void Catalog::store(const CatalogEntry& entry) {
    const QString sub = registryKey(entry.key);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("Name"), entry.name);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("FullPath"), entry.fullPath);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("ProjectKey"), entry.projectKey);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("Version"), entry.version);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("LastOpened"), entry.lastOpened);
}

void Catalog::erase(int32_t key) {
    win::regDeleteTree(win::HKEY_CURRENT_USER, registryKey(key));
}

void Catalog::refresh() {
    m_entries = readEntries();
}

com::Ptr<CatalogItem> Catalog::item(const com::Variant& value, std::optional<int32_t> kind) const {
    const int32_t k = kind.value_or(2);
    if (k == 1) {
        const int32_t key = value.toLong();
        for (const CatalogEntry& entry : m_entries)
            if (entry.key == key)
                return com::makeObject<CatalogItem>(entry, m_application);
        return {};
    }
    if (k != 2)
        raiseBadLookupKind("Catalog", "Item", k);
    const int32_t position = value.toLong();
    if (position < 1 || position > count())
        return {};
    return com::makeObject<CatalogItem>(m_entries[size_t(position - 1)], m_application);
}

std::vector<com::Variant> Catalog::entries() const {
    std::vector<com::Variant> items;
    for (const CatalogEntry& entry : m_entries)
        items.emplace_back(com::makeObject<CatalogItem>(entry, m_application));
    return items;
}

com::SafeArray Catalog::newEnum() const { return enumerationArray(entries()); }

const com::DispatchTable& Catalog::dispatchTable() {
    using C = Catalog;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("Add", &C::add)
        .get("Item", &C::item, com::kDispIdValue)
        .method("Refresh", &C::refresh)
        .method("NewEnum", &C::enumerator)
        .method("Delete", &C::remove)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
