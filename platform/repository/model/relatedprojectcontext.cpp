/*
 * Represents one related project through a row of values, and finds the open project behind it in
 * the owner's application. The object keeps two copies of its row: m_row, which the getters and
 * the lookup read, and m_stored, the state it was made with. Whether the project is open is not
 * remembered; each call searches the application again, so the answer follows projects being
 * opened and closed.
 */
#include "repository/model/relatedprojectcontext.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

// Turns backslashes into slashes and ends the folder with one: C:\Specs gives C:/Specs/. An empty
// folder stays empty, so that fullPath() is then the bare file name and not a path from the root.
QString RelatedContextRow::fileDirectory() const {
    // Works on a copy, since the row's equality compares the directory as it was spelled.
    QString folder = directory;
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString RelatedContextRow::fullPath() const {
    return fileDirectory() + fileName + QStringLiteral(".vls");
}

// m_stored is copied from m_row because the parameter has been moved from by then; this relies on
// m_row being declared first.
RelatedProjectContext::RelatedProjectContext(com::Ptr<Project> owner, RelatedContextRow row)
    : m_owner(std::move(owner)), m_row(std::move(row)), m_stored(m_row) {}

// The GUID is tried first and the path only when it finds nothing, as can happen for a context
// made from a path, whose GUID is empty.
com::Ptr<Project> RelatedProjectContext::thisProject() const {
    const com::Ptr<Application> app = m_owner->application();
    if (com::Ptr<Project> byGuid = app->findOpenProject(m_row.guid))
        return byGuid;
    return app->findOpenProjectByPath(m_row.fullPath());
}

com::Ptr<Application> RelatedProjectContext::application() const {
    return m_owner->application();
}

// Does nothing when the related project is not open.
void RelatedProjectContext::closeProject() {
    if (com::Ptr<Project> p = thisProject())
        p->closeProject();
}

// In the order of the bridged interface's slots.
const com::DispatchTable& RelatedProjectContext::dispatchTable() {
    using C = RelatedProjectContext;
    // Built at the first call and shared by the objects of the class. A name may stand twice, once
    // as get and once as let, and Key and Key2 share one getter.
    static const auto table = modelTable<C>()
        .get("AutoConnect", &C::autoConnect)
        .get("ProjectKey", &C::projectKey)
        .get("ProjectKey2", &C::projectKey2)
        .get("FileDirectory", &C::fileDirectory)
        .get("Filename", &C::fileName)
        .get("FullPath", &C::fullPath)
        .get("GUID", &C::guid)
        .get("Name", &C::name)
        .get("Prefix", &C::prefix)
        .get("SyncDateTime", &C::syncDateTime)
        .get("ExternalKey", &C::externalKey)
        .get("ExternalKey2", &C::externalKey2)
        .get("Key", &C::key)
        .get("Key2", &C::key)
        .get("Application", &C::application)
        .get("ThisProject", &C::thisProject)
        .get("ParentProject", &C::parentProject)
        .method("IsPermitted", &C::isPermitted)
        .get("Permissions", &C::permissions)
        .get("IsOpen", &C::isOpen)
        .method("IsOwnerProject", &C::isOwnerProject)
        .get("State", &C::state)
        .method("OpenProject", &C::openProject)
        .method("CloseProject", &C::closeProject)
        .method("Revert", &C::revert)
        .let("Filename", &C::setFileName)
        .let("Prefix", &C::setPrefix)
        .method("Delete", &C::remove)
        .let("ConnectAtOpen", &C::setConnectAtOpen)
        .let("FileDirectory", &C::setFileDirectory)
        .let("Name", &C::setName)
        .method("IsModified", &C::isModified);
    return table;
}

}  // namespace repository
