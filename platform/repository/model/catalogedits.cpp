/*
 * Adds, removes and enumerates catalogue entries for callers outside. Both edits write to the
 * registry first and then refresh the list in memory, so the instance shows its own changes.
 */
#include "repository/model/catalog.h"

#include "repository/model/modelerrors.h"
#include "repository/model/pathtext.h"

#include "com/enumerator.h"

namespace repository {

com::Ptr<CatalogItem> Catalog::add(const QString& fullPath, const QString& name, const QString& projectKey,
                                   const QString& version) {
    if (fullPath.trimmed().isEmpty())
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Catalog", "Add"), QStringLiteral("A project path is needed."));
    // record() takes no version, so the entry is found again by its canonical path and stored a
    // second time.
    record(name, fullPath, projectKey);
    refresh();
    const QString path = canonicalPath(fullPath);
    for (CatalogEntry& entry : m_entries)
        if (entry.fullPath == path) {
            // The entry is a reference: list and registry both get the version.
            entry.version = version;
            store(entry);
            return com::makeObject<CatalogItem>(entry, m_application);
        }
    return {};
}

void Catalog::remove(const com::Variant& value, std::optional<int32_t> kind) {
    if (const com::Ptr<CatalogItem> found = item(value, kind)) {
        erase(found->key());
        refresh();
    }
}

com::Variant Catalog::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

}  // namespace repository
