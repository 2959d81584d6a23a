/*
 * Keeps a per-user list of projects in the registry, one numbered subkey per entry with five text
 * values. The static functions work on the registry directly, while an instance answers lookups,
 * counts and enumerations from the list its last refresh read. A change made through record, store
 * or erase therefore shows in an instance only after refresh. Entries are handed out as item
 * objects holding their own copy.
 */
#include "repository/model/catalog.h"

#include "repository/model/modelerrors.h"
#include "repository/model/pathtext.h"
#include "win/registry.h"

#include <algorithm>

namespace repository {

namespace {

const QString kKey = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Catalog");

// The entries' keys, in order.
std::vector<int32_t> entryKeys() {
    // Subkeys whose names are not positive whole numbers are skipped, for example "abc", "0" or
    // "-3".
    std::vector<int32_t> keys;
    for (const QString& name : win::subKeyNames(win::HKEY_CURRENT_USER, kKey)) {
        bool number = false;
        const int32_t key = name.toInt(&number);
        if (number && key > 0)
            keys.push_back(key);
    }
    // Sorted as numbers, so 2 comes before 10. Positions follow this order, and record() takes the
    // last key as the highest.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A value that cannot be read gives an empty string, so a partly written entry still loads.
QString entryText(int32_t key, const char* value) {
    return win::readString(win::HKEY_CURRENT_USER, Catalog::registryKey(key), QString::fromLatin1(value)).value_or(QString());
}

CatalogEntry readEntry(int32_t key) {
    return CatalogEntry{key,
                        entryText(key, "Name"),
                        entryText(key, "FullPath"),
                        entryText(key, "ProjectKey"),
                        entryText(key, "Version"),
                        entryText(key, "LastOpened")};
}

std::vector<CatalogEntry> readEntries() {
    std::vector<CatalogEntry> entries;
    for (const int32_t key : entryKeys())
        entries.push_back(readEntry(key));
    return entries;
}

}  // namespace

void Catalog::record(const QString& name, const QString& fullPath, const QString& projectKey) {
    // Paths are stored and compared in canonical form; comparing the raw path could add a second
    // entry for the same project.
    const QString path = canonicalPath(fullPath);
    // Each open records its project: only the paths are read to find its entry.
    const std::vector<int32_t> keys = entryKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](int32_t key) { return entryText(key, "FullPath") == path; });
    CatalogEntry entry;
    if (found != keys.end()) {
        // The whole entry is read because store() writes all five values: version and last opened
        // time must be carried over.
        entry = readEntry(*found);
        if (entry.name == name && entry.projectKey == projectKey)
            return;  // recorded as it stands: nothing to write
    } else {
        // One above the highest key: 1, 2 and 5 give 6, so gaps are not filled. An empty catalogue
        // starts at 1.
        entry.key = keys.empty() ? 1 : keys.back() + 1;
    }
    entry.name = name;
    entry.fullPath = path;
    entry.projectKey = projectKey;
    store(entry);
}

QString Catalog::registryKey(int32_t key) {
    return kKey + u'\\' + QString::number(key);
}

// Overwrites every value of the entry, so callers must pass a complete one.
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
    // Keys are compared with the list in memory; an entry another process added is not found
    // before a refresh.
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
    // Checked before the index is formed: with three entries, 1 to 3 become 0 to 2, while 0 and 4
    // answer Nothing.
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
    // Built on the first call and shared by all instances. Item carries the default member's id
    // and _NewEnum the one that enumeration asks for.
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
