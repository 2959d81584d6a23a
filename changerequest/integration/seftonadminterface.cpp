/*
 * Opens an administration project through a late-bound server object and answers which database
 * and repository path it names. logon() stores the server, project, name and path that later calls
 * rely on; logoff() drops them. The lookups go through project(), which raises when nothing is
 * open, and run inside guarded, which puts the unit and member into the error's source.
 */
#include "seftonadminterface.h"

#include "integrationmodule.h"

#include "com/activation.h"
#include "com/error.h"

namespace plexorintegration {

namespace {
constexpr const char* kUnit = "SeftonAdmInterface";
constexpr int32_t kErrNoAdminProject = 22011;
constexpr int32_t kErrNoRepositoryPath = 22019;
constexpr int32_t kErrOtherDatabase = 22026;
}  // namespace

bool SeftonAdmInterface::logon(const QString& projectName, const QString& projectPath, const QString&,
                               const QString&) {
    constexpr const char* kMember = "Logon";
    return guarded(kUnit, kMember, [&] {
        m_server = com::LateBound(com::createObject(u"Kadminserver.AdminServer"));
        if (!m_server)
            return false;
        m_project = m_server.object(u"OpenProject", projectPath, com::Variant());
        if (!m_project)
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrNoAdminProject);
        m_projectPath = projectPath;
        m_projectName = projectName;
        return true;
    });
}

void SeftonAdmInterface::logoff() {
    m_project = {};
    m_server = {};
    m_projectName.clear();
    m_projectPath.clear();
}

const com::LateBound& SeftonAdmInterface::project(const char*) const {
    if (!m_project)
        throw com::Error(com::kErrObjectNotSet);
    return m_project;
}

bool SeftonAdmInterface::getVeltraProjectInfos(const QString& dvDatabase, const QString&,
                                               const QString& repositoryProjectName, const QString&,
                                               QString& ylProjectName, QString& ylPath) {
    constexpr const char* kMember = "GetVeltraProjectInfos";
    return guarded(kUnit, kMember, [&] {
        const com::LateBound& admin = project(kMember);
        // The database is compared before the name, so a foreign database raises 22026 even if the
        // name differs too. Both comparisons ignore letter case: cq matches CQ.
        if (admin.get(u"DVDatabaseName").toString().toLower() != dvDatabase.toLower())
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrOtherDatabase);
        if (admin.get(u"Name").toString().toLower() != repositoryProjectName.toLower())
            return false;
        // From here on the outputs change; a False answer above leaves them untouched. The name is
        // handed back empty, since only the path is read from the project.
        ylProjectName.clear();
        ylPath = admin.get(u"VeltraProjectPath").toString();
        if (ylPath.isEmpty())
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrNoRepositoryPath);
        return true;
    });
}

bool SeftonAdmInterface::getDovrelDatabaseInfos(QString& dvDatabase, QString& dvDatabaseSet) {
    constexpr const char* kMember = "GetDovrelDatabaseInfos";
    return guarded(kUnit, kMember, [&] {
        const com::LateBound& admin = project(kMember);
        dvDatabase = admin.get(u"DVDatabaseName").toString();
        dvDatabaseSet = admin.get(u"DVDatabaseSetName").toString();
        // Both outputs are written even when the answer is False; a missing set name alone does
        // not make it False.
        return !dvDatabase.isEmpty();
    });
}

}  // namespace plexorintegration
