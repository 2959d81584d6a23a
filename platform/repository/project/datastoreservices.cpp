/*
 * Finds a project's database link file and, for a project that keeps its connection in its own
 * file, writes one. DatastoreServices hands out a Datastore for a valid project file, and the
 * Datastore reads that file afresh on each createDBLinkFile call. Problems are answered with an
 * empty pointer.
 */
#include "repository/project/datastoreservices.h"

#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"
#include "win/profilefile.h"

#include <QDir>
#include <QFileInfo>

namespace repository {
namespace {

const QString kProjectSection = QStringLiteral("Project");
const QString kLinkKey = QStringLiteral("Database Link");
const QString kConnectionSection = QStringLiteral("ODBC");
const QString kAccountSection = QStringLiteral("Database Account");
const QString kPasswordKey = QStringLiteral("PWD");

QString linkFilePathOf(const win::ProfileFile& project) {
    const QFileInfo projectFile(project.path());
    const QString link = project.value(kProjectSection, kLinkKey, QString());
    // Just the last extension is replaced: "My.Project.vls" gives "My.Project.vll".
    if (link.isEmpty())
        return projectFile.absoluteDir().filePath(projectFile.completeBaseName() + QStringLiteral(".vll"));
    return QFileInfo(link).isRelative() ? projectFile.absoluteDir().filePath(link) : link;
}

}  // namespace

com::Ptr<ProjectFile> Datastore::createDBLinkFile(bool create) const {
    win::LSTATUS status = win::ERROR_SUCCESS;
    win::ProfileFile project = win::ProfileFile::load(m_projectFilePath, &status);
    if (status != win::ERROR_SUCCESS || !project.hasSection(kProjectSection))
        return {};
    const QString linkPath = linkFilePathOf(project);
    // An existing link file is returned before `create` is looked at, and nothing is written.
    if (const com::Ptr<ProjectFile> existing = ProjectFile::open(linkPath))
        return existing;
    if (!create || !project.hasSection(kConnectionSection))
        return {};

    win::ProfileFile link = win::ProfileFile::fromText(QString());
    // The password key is skipped in any letter case, so it does not reach the link file.
    for (const QString& section : {kConnectionSection, kAccountSection})
        for (const auto& [key, value] : project.entries(section))
            if (key.compare(kPasswordKey, Qt::CaseInsensitive) != 0 && link.setValue(section, key, value) != win::ERROR_SUCCESS)
                return {};
    if (link.saveAs(linkPath) != win::ERROR_SUCCESS)
        return {};
    // An empty entry means the default path was used, in the project's own folder, so the bare
    // file name is enough to find it again. If the project file cannot be saved, the new link file
    // is removed and the project stays in its older layout.
    if (project.value(kProjectSection, kLinkKey, QString()).isEmpty()) {
        if (project.setValue(kProjectSection, kLinkKey, QFileInfo(linkPath).fileName()) != win::ERROR_SUCCESS ||
            project.save() != win::ERROR_SUCCESS) {
            QFile::remove(linkPath);
            return {};
        }
    }
    return ProjectFile::open(linkPath);
}

const com::DispatchTable& Datastore::dispatchTable() {
    static const auto table = com::DispatchTable::of<Datastore>(QStringLiteral("Datastore"))
        .get("Type", &Datastore::type)
        .method("CreateDBLinkFile", &Datastore::createDBLinkFile);
    return table;
}

com::Ptr<Datastore> DatastoreServices::openDatastore(const QString& projectFilePath) const {
    if (!isProjectFile(projectFilePath))
        return {};
    return com::makeObject<Datastore>(projectFilePath);
}

const com::DispatchTable& DatastoreServices::dispatchTable() {
    static const auto table = com::DispatchTable::of<DatastoreServices>(QStringLiteral("Application"))
        .method("OpenDatastore", &DatastoreServices::openDatastore);
    return table;
}

}  // namespace repository
