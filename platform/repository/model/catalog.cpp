#include "repository/model/catalog.h"

#include "repository/model/modelerrors.h"
#include "repository/model/pathtext.h"
#include "win/registry.h"

#include <algorithm>

namespace repository {

namespace {

const QString kKey = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Catalog");

QString entryKey(int32_t key) {
    return kKey + u'\\' + QString::number(key);
}

std::vector<CatalogEntry> readEntries() {
    std::vector<CatalogEntry> entries;
    for (const QString& name : win::subKeyNames(win::HKEY_CURRENT_USER, kKey)) {
        bool number = false;
        const int32_t key = name.toInt(&number);
        if (!number || key <= 0)
            continue;
        const QString sub = entryKey(key);
        const auto text = [&](const char* value) {
            return win::readString(win::HKEY_CURRENT_USER, sub, QString::fromLatin1(value)).value_or(QString());
        };
        entries.push_back(CatalogEntry{key, text("Name"), text("FullPath"), text("ProjectKey")});
    }
    std::sort(entries.begin(), entries.end(), [](const CatalogEntry& a, const CatalogEntry& b) { return a.key < b.key; });
    return entries;
}

}  // namespace

void Catalog::record(const QString& name, const QString& fullPath, const QString& projectKey) {
    const QString path = canonicalPath(fullPath);
    const std::vector<CatalogEntry> entries = readEntries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const CatalogEntry& e) { return e.fullPath == path; });
    const int32_t key = found != entries.end() ? found->key : (entries.empty() ? 1 : entries.back().key + 1);
    const QString sub = entryKey(key);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("Name"), name);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("FullPath"), path);
    win::writeString(win::HKEY_CURRENT_USER, sub, QStringLiteral("ProjectKey"), projectKey);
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
                return com::makeObject<CatalogItem>(entry);
        return {};
    }
    if (k != 2)
        raiseBadLookupKind("Catalog", "Item", k);
    const int32_t position = value.toLong();
    if (position < 1 || position > count())
        return {};
    return com::makeObject<CatalogItem>(m_entries[size_t(position - 1)]);
}

com::SafeArray Catalog::newEnum() const {
    std::vector<com::Variant> items;
    for (const CatalogEntry& entry : m_entries)
        items.emplace_back(com::makeObject<CatalogItem>(entry));
    return enumerationArray(std::move(items));
}

const com::DispatchTable& Catalog::dispatchTable() {
    static const auto table = modelTable<Catalog>()
        .get("Count", &Catalog::count)
        .get("Item", &Catalog::item, com::kDispIdValue)
        .method("Refresh", &Catalog::refresh)
        .method("_NewEnum", &Catalog::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
