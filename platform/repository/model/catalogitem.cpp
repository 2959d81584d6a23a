#include "repository/model/catalogitem.h"

#include "repository/model/pathtext.h"

namespace repository {

QString CatalogItem::fileDirectory() const {
    return folderWithSeparator(m_entry.fullPath);
}

QString CatalogItem::filename() const {
    return m_entry.fullPath.mid(fileDirectory().size());
}

const com::DispatchTable& CatalogItem::dispatchTable() {
    static const auto table = modelTable<CatalogItem>()
        .get("Name", &CatalogItem::name, com::kDispIdValue)
        .get("Key", &CatalogItem::key)
        .get("FullPath", &CatalogItem::fullPath)
        .get("ProjectKey", &CatalogItem::projectKey)
        .get("FileDirectory", &CatalogItem::fileDirectory)
        .get("Filename", &CatalogItem::filename);
    return table;
}

}  // namespace repository
