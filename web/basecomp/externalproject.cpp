/*
 * Publishes ExternalProject's getters in a dispatch table built once.
 */
#include "basecomp/externalproject.h"

namespace basecomp {

const com::DispatchTable& ExternalProject::dispatchTable() {
    // Public names differ from the repository's: FilePath reads FullPath, and Path reads
    // FileDirectory.
    static const auto table = com::DispatchTable::of<ExternalProject>(QStringLiteral("ExternalProject"))
        .get("Key", &ExternalProject::key)
        .get("GUID", &ExternalProject::guid)
        .get("FilePath", &ExternalProject::filePath)
        .get("Path", &ExternalProject::path)
        .get("Name", &ExternalProject::name);
    return table;
}

}  // namespace basecomp
