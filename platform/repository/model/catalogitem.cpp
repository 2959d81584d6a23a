/*
 * Splits a project's full path into folder and file name, and publishes the item's members by
 * name. Both parts are worked out from the stored path on each call.
 */
#include "repository/model/catalogitem.h"

#include "repository/model/pathtext.h"

namespace repository {

QString CatalogItem::fileDirectory() const {
    return folderWithSeparator(m_entry.fullPath);
}

QString CatalogItem::filename() const {
    // Takes what follows the folder and its separator: "C:\a\b.x" has a folder of five characters,
    // leaving "b.x".
    return m_entry.fullPath.mid(fileDirectory().size());
}

const com::DispatchTable& CatalogItem::dispatchTable() {
    using C = CatalogItem;
    // Built once and shared; Name is the default member for reading and writing.
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("ProjectKey", &C::projectKey)
        .get("ProjectKey2", &C::projectKey2)
        .let("Filename", &C::setFilename)
        .get("Filename", &C::filename)
        .let("FileDirectory", &C::setFileDirectory)
        .get("FileDirectory", &C::fileDirectory)
        .get("FullPath", &C::fullPath)
        .let("Name", &C::setName, com::kDispIdValue)
        .get("Name", &C::name, com::kDispIdValue)
        .get("Version", &C::version)
        .let("Version", &C::setVersion)
        .get("Key", &C::key)
        .get("RegistryKey", &C::registryKey)
        .method("Save", &C::save)
        .get("LastOpenedDateTime", &C::lastOpenedDateTime)
        .method("Update", &C::update);
    return table;
}

}  // namespace repository
