/*
 * Publishes ElementSource to automation callers: Location is a second name for FilePath, so
 * setting either changes what both return, while Kind can only be read.
 */
#include "repository/exportengine/elementsource.h"

namespace repository {

const com::DispatchTable& ElementSource::dispatchTable() {
    static const auto table = com::DispatchTable::of<ElementSource>(QStringLiteral("ElementSource"))
        .get("FilePath", &ElementSource::filePath)
        .let("FilePath", &ElementSource::setFilePath)
        .get("Location", &ElementSource::filePath)
        .let("Location", &ElementSource::setFilePath)
        .get("Kind", &ElementSource::kind);
    return table;
}

}  // namespace repository
