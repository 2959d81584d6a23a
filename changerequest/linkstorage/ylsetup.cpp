/*
 * Makes the YLSetup value object usable through automation: the constructor hands the class
 * identity and the module's folder to the shared identity base, and the dispatch table maps
 * property names to the header's accessors. DbID gets a reader but no writer, so automation
 * clients can see the record number but not change it.
 */
#include "ylsetup.h"

#include "linkstoragemodule.h"
#include "main.h"

namespace plexorlinkstorage {

YLSetup::YLSetup() : IdentityProperties(kIdentity, LinkStorageModule::folder()) {
    initializeClass("YLSetup");
}

const com::DispatchTable& YLSetup::dispatchTable() {
    // Built on the first call and shared by all instances from then on.
    static auto table = [] {
        auto builder = com::DispatchTable::of<YLSetup>(QStringLiteral("YLSetup"))
                           .get("DbID", &YLSetup::dbId)
                           .get("YLProjectName", &YLSetup::ylProjectName)
                           .let("YLProjectName", &YLSetup::setYLProjectName)
                           .get("YLProjectPath", &YLSetup::ylProjectPath)
                           .let("YLProjectPath", &YLSetup::setYLProjectPath)
                           .get("YLReqTypeGUID", &YLSetup::ylReqTypeGuid)
                           .let("YLReqTypeGUID", &YLSetup::setYLReqTypeGuid)
                           .get("YLAttrGUID", &YLSetup::ylAttrGuid)
                           .let("YLAttrGUID", &YLSetup::setYLAttrGuid);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorlinkstorage
