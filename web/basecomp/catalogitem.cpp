/*
 * Publishes CatalogItem's getters in a dispatch table built on first use and kept afterwards.
 */
#include "basecomp/catalogitem.h"

namespace basecomp {

const com::DispatchTable& CatalogItem::dispatchTable() {
    // With get entries only, a late-bound caller can read these names but has nothing to assign
    // through.
    static const auto table = com::DispatchTable::of<CatalogItem>(QStringLiteral("CatalogItem"))
        .get("Name", &CatalogItem::name)
        .get("FileDirectory", &CatalogItem::fileDirectory)
        .get("Filename", &CatalogItem::filename)
        .get("FullPath", &CatalogItem::fullPath)
        .get("ProjectKey", &CatalogItem::projectKey)
        .get("Key", &CatalogItem::key);
    return table;
}

}  // namespace basecomp
