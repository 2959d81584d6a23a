/*
 * Publishes a catalog entry's project name, path and error message to automation callers as
 * properties that can be read and written, through one table shared by all entries.
 */
#include "catalog.h"

#include "vlwebservices/typelib.h"

namespace vlwebservices {

const com::DispatchTable& Catalog::dispatchTable() {
    static const auto table = com::DispatchTable::of<Catalog>(QStringLiteral("Catalog"))
        .get("ProjectName", &Catalog::projectName)
        .get("ProjectPath", &Catalog::projectPath)
        .get("ProjErrorMsg", &Catalog::projErrorMsg)
        .let("ProjectName", &Catalog::setProjectName)
        .let("ProjectPath", &Catalog::setProjectPath)
        .let("ProjErrorMsg", &Catalog::setProjErrorMsg);
    return table;
}

}  // namespace vlwebservices
