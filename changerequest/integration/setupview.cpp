/*
 * Loads the setup that applies to an object and offers its values and entries to callers, directly
 * or through a dispatch table. load() asks the storage for the setup and keeps both it and its
 * entry collection; clean() then has the storage narrow that same collection. Members that read
 * the setup go through loaded() or entries(), which raise 91 until a load has succeeded. Because
 * m_entries is the loaded setup's own collection, changes to it show through storageSetup() too.
 */
#include "setupview.h"

#include "identities.h"
#include "integrationmodule.h"
#include "requirementlookup.h"

#include "setupstorage.h"

#include "com/error.h"

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "Setup";
constexpr int32_t kErrNoSetup = 22017;

[[noreturn]] void raiseNoSetup(const char* member) {
    common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNoSetup);
}

}  // namespace

// The storage exists from construction on, so a session can be handed to it before the first load.
Setup::Setup() : IdentityProperties(kSetupIdentity, IntegrationModule::folder()) {
    guarded(kUnit, "Class_Initialize", [&] { m_storage = com::makeObject<plexorlinkstorage::SetupStorage>(); });
}

Setup::~Setup() {
    // Emptied in place: a caller holding StorageSetup sees no entries either.
    if (m_entries) {
        // Removing entry 1 moves the rest down: of two entries, the second becomes the first and
        // goes in the next round, until the count is 0.
        while (m_entries->count() > 0)
            m_entries->remove(int32_t(1));
    }
}

// Thrown outside guarded, so callers see the bare 91 without the object error base.
const plexorlinkstorage::Setup& Setup::loaded() const {
    if (!m_loaded)
        throw com::Error(com::kErrObjectNotSet);
    return *m_loaded;
}

const vb::Collection& Setup::entries() const {
    if (!m_entries)
        throw com::Error(com::kErrObjectNotSet);
    return *m_entries;
}

// The requirement is looked up before loaded() is asked, so an unknown GUID gives 0 even when
// nothing is loaded, while a known one then raises 91.
int32_t Setup::getYLIndex(const com::Ptr<com::Dispatchable>& project, const QString& requirementGuid) const {
    if (!project)
        throw com::Error(com::kErrObjectNotSet);
    const com::Ptr<com::Dispatchable> requirement = requirementByGuid(com::LateBound(project), requirementGuid).ptr();
    if (!requirement)
        return 0;
    return loaded().ylIndexOf(*project, requirement);
}

void Setup::setDovrelOleServerSession(const com::Ptr<com::Dispatchable>& session) {
    m_storage->setDovrelOleServerSession(session);
}

// The tool number goes to the storage as it is; one it does not accept, such as 0, fails with the
// storage's own error, which passes through unchanged.
void Setup::load(int32_t tool, const com::Ptr<com::Dispatchable>& object, const QString& attributeName,
                 const QString& projectName, const QString& projectPath) {
    com::Ptr<plexorlinkstorage::Setup> found;
    if (!m_storage->load(plexorlinkstorage::ToolsSupported(tool), object, attributeName, projectName, projectPath,
                         found))
        raiseNoSetup("Load");
    // Reached only after success, so a failed load keeps the previous setup and entries. The two
    // are replaced together so that they belong to one setup.
    m_loaded = found;
    m_entries = found ? found->ylSetups() : com::Ptr<vb::Collection>();
}

void Setup::clean(int32_t tool, const QString& projectName) {
    // m_entries is not fetched again afterwards; it stays right because the storage removes
    // entries from the loaded setup's collection in place.
    if (!m_storage->clean(plexorlinkstorage::ToolsSupported(tool), m_loaded, projectName))
        raiseNoSetup("Clean");
}

// Compares exactly, letter case included, and changes no state. The first match ends the search;
// an empty collection gives False.
bool Setup::selectYLSetup(const QString& guid) const {
    for (const com::Variant& item : entries()) {
        if (com::getProperty(*item.toObject(), u"YLReqTypeGUID").toString() == guid)
            return true;
    }
    return false;
}

int32_t Setup::count() const { return entries().count(); }

// The index counts from 1; one outside the entries raises subscript out of range in the
// collection, and the entry members below pass that on.
com::Ptr<plexorlinkstorage::YLSetup> Setup::item(int32_t index) const {
    return entries().item(index).toObject().query<plexorlinkstorage::YLSetup>();
}

QString Setup::dvDatabase() const { return loaded().dvDatabase(); }
QString Setup::dvDatabasePath() const { return loaded().dvDatabasePath(); }
QString Setup::dvEntityDefName() const { return loaded().dvEntityDefName(); }
QString Setup::dvReqListAttName() const { return loaded().dvReqListAttName(); }
QString Setup::dvBackReqListAttName() const { return loaded().dvBackReqListAttName(); }
QString Setup::dvRepoProjectAttName() const { return loaded().dvRepoProjectAttName(); }
QString Setup::dvModifyAction() const { return loaded().dvModifyAction(); }
QString Setup::dvDialogTitle() const { return loaded().dvDialogTitle(); }
QString Setup::helpFileName() const { return loaded().helpFileName(); }
int32_t Setup::dvHelpContextId() const { return loaded().dvHelpContextId(); }
int32_t Setup::ylHelpContextId() const { return loaded().ylHelpContextId(); }

QString Setup::ylProjectName(int32_t index) const { return item(index)->ylProjectName(); }
QString Setup::ylProjectPath(int32_t index) const { return item(index)->ylProjectPath(); }
QString Setup::ylReqTypeGuid(int32_t index) const { return item(index)->ylReqTypeGuid(); }
QString Setup::ylAttrGuid(int32_t index) const { return item(index)->ylAttrGuid(); }
QString Setup::ylDialogTitle(int32_t index) const {
    item(index);  // an index outside the entries fails as for the other entry members
    return dvDialogTitle();
}

const com::DispatchTable& Setup::dispatchTable() {
    // Built once, at the first call. The lambda lets the shared identity members join the builder
    // before the table is stored.
    static auto table = [] {
        // Late-bound callers use these strings, so their spelling is part of the interface, down
        // to YLReqTypeguid.
        auto builder = com::DispatchTable::of<Setup>(QStringLiteral("Setup"))
                           .method("GetYLIndex", &Setup::getYLIndex)
                           .set("DovrelOleServerSession", &Setup::setDovrelOleServerSession)
                           .method("Load", &Setup::load)
                           .method("Clean", &Setup::clean)
                           .method("SelectYLSetup", &Setup::selectYLSetup)
                           .get("Count", &Setup::count)
                           .get("Item", &Setup::item)
                           .get("StorageSetup", &Setup::storageSetup)
                           .get("IdSeparator", &Setup::idSeparator)
                           .get("DVDatabase", &Setup::dvDatabase)
                           .get("DVDatabasePath", &Setup::dvDatabasePath)
                           .get("DVEntityDefName", &Setup::dvEntityDefName)
                           .get("DVReqListAttName", &Setup::dvReqListAttName)
                           .get("DVBackReqListAttName", &Setup::dvBackReqListAttName)
                           .get("DVRepoProjectAttName", &Setup::dvRepoProjectAttName)
                           .get("DVModifyAction", &Setup::dvModifyAction)
                           .get("DVDialogTitle", &Setup::dvDialogTitle)
                           .get("HelpFileName", &Setup::helpFileName)
                           .get("DVHelpContextID", &Setup::dvHelpContextId)
                           .get("YLProjectName", &Setup::ylProjectName)
                           .get("YLProjectPath", &Setup::ylProjectPath)
                           .get("YLReqTypeguid", &Setup::ylReqTypeGuid)
                           .get("YLAttrGuid", &Setup::ylAttrGuid)
                           .get("YLDialogTitle", &Setup::ylDialogTitle)
                           .get("YLHelpContextID", &Setup::ylHelpContextId);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
