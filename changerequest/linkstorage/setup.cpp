/*
 * Keeps the settings of one integration, exposes them by name and finds the entry that serves a
 * requirement. A lookup by key first fetches the requirement from the project and then takes the
 * same path as a lookup with the requirement in hand. That path walks the entry collection, which
 * callers fill through the property that hands it out. The dispatch table ties the outside names
 * to the accessors.
 */
#include "setup.h"

#include "linkstoragemodule.h"
#include "main.h"

#include "com/dispatch.h"

namespace plexorlinkstorage {

// The collection is created here and not replaced by any method of the class, so the others use it
// without a null check.
Setup::Setup() : IdentityProperties(kIdentity, LinkStorageModule::folder()), m_ylSetups(vb::Collection::create()) {
    initializeClass("Setup");
}

// Dropping the object's own reference would not be enough: a caller may still hold the collection,
// which would then keep the entries alive.
Setup::~Setup() {
    while (m_ylSetups->count() > 0)
        m_ylSetups->remove(int32_t(1));
}

int32_t Setup::getYLIndex(const com::Ptr<com::Dispatchable>& project, int32_t requirementKey) const {
    const com::Ptr<com::Dispatchable> requirement =
        com::callMethod(*project, u"GetRequirement", requirementKey, int32_t(1), int32_t(2), int32_t(0)).toObject();
    return ylIndexOf(*project, requirement);
}

int32_t Setup::ylIndexOf(com::Dispatchable& project, const com::Ptr<com::Dispatchable>& requirement) const {
    // This is also where an unknown key from getYLIndex ends up, as a null requirement.
    if (!requirement)
        return 0;
    // Folded once here, and each entry's name is folded the same way below.
    const QString projectName = com::getProperty(project, u"Name").toString().toUpper();
    const com::Ptr<com::Dispatchable> reqType = com::getProperty(*requirement, u"ReqType").toObject();
    const QString reqTypeGuid = com::getProperty(*reqType, u"GUID").toString();
    // Raised before the comparison, so the first entry is 1 and 0 stays free for "not found". With
    // entries (x, G) and (demo, G), a project named Demo and type G, the second entry matches and
    // the result is 2.
    int32_t position = 0;
    for (const com::Variant& item : *m_ylSetups) {
        ++position;
        const com::Ptr<com::Dispatchable> entry = item.toObject();
        if (com::getProperty(*entry, u"YLProjectName").toString().toUpper() == projectName &&
            com::getProperty(*entry, u"YLReqTypeGUID").toString() == reqTypeGuid)
            return position;
    }
    return 0;
}

const com::DispatchTable& Setup::dispatchTable() {
    // Built on the first call and shared by all instances afterwards. The names are what callers
    // use at run time, so renaming one breaks them without a compile error. YLSetups has a getter
    // only: its contents can change, but the collection can't be swapped.
    static auto table = [] {
        auto builder = com::DispatchTable::of<Setup>(QStringLiteral("Setup"))
                           .method("GetYLIndex", &Setup::getYLIndex)
                           .get("YLSetups", &Setup::ylSetups)
                           .get("DVDatabase", &Setup::dvDatabase)
                           .let("DVDatabase", &Setup::setDVDatabase)
                           .get("DVDatabasePath", &Setup::dvDatabasePath)
                           .let("DVDatabasePath", &Setup::setDVDatabasePath)
                           .get("DVEntityDefName", &Setup::dvEntityDefName)
                           .let("DVEntityDefName", &Setup::setDVEntityDefName)
                           .get("DVReqListAttName", &Setup::dvReqListAttName)
                           .let("DVReqListAttName", &Setup::setDVReqListAttName)
                           .get("DVBackReqListAttName", &Setup::dvBackReqListAttName)
                           .let("DVBackReqListAttName", &Setup::setDVBackReqListAttName)
                           .get("DVRepoProjectAttName", &Setup::dvRepoProjectAttName)
                           .let("DVRepoProjectAttName", &Setup::setDVRepoProjectAttName)
                           .get("DVModifyAction", &Setup::dvModifyAction)
                           .let("DVModifyAction", &Setup::setDVModifyAction)
                           .get("DVDialogTitle", &Setup::dvDialogTitle)
                           .let("DVDialogTitle", &Setup::setDVDialogTitle)
                           .get("HelpFileName", &Setup::helpFileName)
                           .let("HelpFileName", &Setup::setHelpFileName)
                           .get("DVHelpContextID", &Setup::dvHelpContextId)
                           .let("DVHelpContextID", &Setup::setDVHelpContextId)
                           .get("YLHelpContextID", &Setup::ylHelpContextId)
                           .let("YLHelpContextID", &Setup::setYLHelpContextId);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorlinkstorage
