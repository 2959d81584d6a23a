#include "repository/model/relatedprojectcontext.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

QString RelatedContextRow::fileDirectory() const {
    QString folder = directory;
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString RelatedContextRow::fullPath() const {
    return fileDirectory() + fileName + QStringLiteral(".vls");
}

RelatedProjectContext::RelatedProjectContext(com::Ptr<Project> owner, RelatedContextRow row)
    : m_owner(std::move(owner)), m_row(std::move(row)) {}

com::Ptr<Project> RelatedProjectContext::thisProject() const {
    const com::Ptr<Application> app = m_owner->application();
    if (com::Ptr<Project> byGuid = app->findOpenProject(m_row.guid))
        return byGuid;
    return app->findOpenProjectByPath(m_row.fullPath());
}

com::Ptr<Application> RelatedProjectContext::application() const {
    return m_owner->application();
}

void RelatedProjectContext::closeProject() {
    if (com::Ptr<Project> p = thisProject())
        p->closeProject();
}

const com::DispatchTable& RelatedProjectContext::dispatchTable() {
    static const auto table = modelTable<RelatedProjectContext>()
        .get("Key", &RelatedProjectContext::key)
        .get("ExternalKey", &RelatedProjectContext::externalKey)
        .get("GUID", &RelatedProjectContext::guid)
        .get("Name", &RelatedProjectContext::name)
        .get("Prefix", &RelatedProjectContext::prefix)
        .get("FullPath", &RelatedProjectContext::fullPath)
        .get("FileDirectory", &RelatedProjectContext::fileDirectory)
        .get("AutoConnect", &RelatedProjectContext::autoConnect)
        .get("ThisProject", &RelatedProjectContext::thisProject)
        .get("IsOpen", &RelatedProjectContext::isOpen)
        .get("Application", &RelatedProjectContext::application)
        .method("CloseProject", &RelatedProjectContext::closeProject);
    return table;
}

}  // namespace repository
