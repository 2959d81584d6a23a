/*
 * Opens an administration project file by path and hands its content out as automation objects.
 * openProject reads the file into a HeskProject, returns it and keeps it in m_project, where the
 * two change-request getters look until close or the next openProject replaces it. HeskFaults, one
 * shared instance, can override the answer of openProject and records its access flags.
 */
#include "dovrel/admin/heskrepository.h"

#include "dovrel/itemlist.h"

#include "com/error.h"
#include "win/path.h"
#include "win/profile.h"

namespace dovrel::admin {
namespace {

const QString kRepositoryProjects = QStringLiteral("RepositoryProjects");

}  // namespace

const com::DispatchTable& HeskRepositoryProject::dispatchTable() {
    // Built once, on the first call. Name carries kDispIdValue, which makes it the default member.
    static const auto table = com::DispatchTable::of<HeskRepositoryProject>(QStringLiteral("HeskRepositoryProject"))
        .get("Name", &HeskRepositoryProject::name, com::kDispIdValue)
        .get("ProjectFilePath", &HeskRepositoryProject::projectFilePath, 1);
    return table;
}

HeskProject::RepositoryProjects HeskProject::readRepositoryProjects(const QString& path) {
    RepositoryProjects projects;
    // Without a key the profile call lists the key names of the section, separated by NUL
    // characters: "Shop", NUL, "Web Site" becomes two names. A missing section yields the empty
    // default and so an empty list.
    const QStringList names =
        win::getPrivateProfileString(kRepositoryProjects, std::nullopt, QString(), path).split(QChar(0), Qt::SkipEmptyParts);
    for (const QString& name : names)
        projects.append({name, win::getPrivateProfileString(kRepositoryProjects, name, QString(), path)});
    return projects;
}

void HeskProject::writeRepositoryProjects(const QString& path, const RepositoryProjects& projects) {
    // Writing with neither key nor value removes the whole section first, so projects absent from
    // the new list do not linger in the file. The other sections stay.
    win::writePrivateProfileString(kRepositoryProjects, std::nullopt, std::nullopt, path);
    for (const auto& [name, file] : projects)
        win::writePrivateProfileString(kRepositoryProjects, name, file, path);
}

// Builds new objects on every call, so what a caller holds is a snapshot, not a view of
// m_projects.
com::Ptr<com::Dispatchable> HeskProject::repositoryProjects() const {
    std::vector<com::Variant> items;
    for (const auto& [name, file] : m_projects)
        items.emplace_back(com::makeObject<HeskRepositoryProject>(name, file));
    return com::makeObject<ItemList>(std::move(items));
}

const com::DispatchTable& HeskProject::dispatchTable() {
    static const auto table = com::DispatchTable::of<HeskProject>(QStringLiteral("HeskProject"))
        .get("HasChangeRequestDatabase", &HeskProject::hasChangeRequestDatabase, 1)
        .get("RepositoryProjects", &HeskProject::repositoryProjects, 2);
    return table;
}

com::Ptr<com::Dispatchable> HeskRepository::openProject(const com::Variant&, const QString& path, const QString&,
                                                        const com::Variant&, const com::Variant&, const com::Variant&,
                                                        int32_t accessFlag, const com::Variant&) {
    // Recorded before any return or throw, so refused and failed calls are logged too.
    HeskFaults::instance().accessFlags().push_back(accessFlag);
    // The previous project is dropped before anything can fail. After an unsuccessful open the
    // change-request getters therefore give empty strings, not the values of the earlier project.
    m_project = {};
    if (const auto& answer = HeskFaults::instance().openProjectAnswer()) {
        if (*answer != 0)
            throw com::Error(*answer, QStringLiteral("HeskExtension"), QString());
        return {};
    }
    const QString file = win::Path::normalize(path);
    // A file that cannot be read as an administration project is answered with Nothing, not with
    // an error.
    auto data = AdminProject::read(file);
    if (!data)
        return {};
    m_project = com::makeObject<HeskProject>(std::move(*data), HeskProject::readRepositoryProjects(file));
    return m_project;
}

void HeskRepository::close() { m_project = {}; }

// Empty both when no project is open and when the open project names no database.
QString HeskRepository::changeRequestDatabaseName() const { return m_project ? m_project->data().databaseName : QString(); }

QString HeskRepository::changeRequestPath() const { return m_project ? m_project->data().databaseSetName : QString(); }

const com::DispatchTable& HeskRepository::dispatchTable() {
    static const auto table = com::DispatchTable::of<HeskRepository>(QStringLiteral("HeskRepository"))
        .method("OpenProject", &HeskRepository::openProject, 1)
        .method("Close", &HeskRepository::close, 2)
        .get("ChangeRequestDatabaseName", &HeskRepository::changeRequestDatabaseName, 3)
        .get("ChangeRequestPath", &HeskRepository::changeRequestPath, 4);
    return table;
}

HeskFaults& HeskFaults::instance() {
    static HeskFaults faults;
    return faults;
}

}  // namespace dovrel::admin
