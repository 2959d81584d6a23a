/*
 * Opens project files and the database link files they name, builds connection texts from them,
 * and turns local paths into UNC paths. A project or link argument may be an object or a path
 * text; pathOf reduces both to a path, which is normalised before a file is read. The methods keep
 * no state of their own: files are opened and the mount table is loaded anew on each call.
 * Failures differ by method: the openers return Nothing, getConnectString lets errors through, and
 * buildConnectionString logs com::Error and returns "".
 */
#include "repository/generalservices/files.h"

#include "com/error.h"
#include "repository/generalservices/mounttable.h"
#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"
#include "win/path.h"

#include <QLoggingCategory>

namespace repository {

namespace {

Q_LOGGING_CATEGORY(lcFiles, "vl.generalservices")

// The path of a ProjectFile object or of a path text.
QString pathOf(const com::Variant& file) {
    // An object is asked for "Location" by name, so any class with that property will do. A null
    // object raises error 91 before it is dereferenced.
    if (file.isObject()) {
        const com::Ptr<com::Dispatchable> object = file.toObject();
        if (!object)
            throw com::Error(91);
        return com::getProperty(*object, "Location").toString();
    }
    return file.toString();
}

}  // namespace

com::Ptr<ProjectFile> Files::retrieveVlsFile(const QString& path) const {
    // The fault plan is asked before the disk, so tests can make a good file fail to open.
    if (FaultPlan::current().retrieveVlsFileFails())
        return {};
    com::Ptr<ProjectFile> file = ProjectFile::open(path);
    if (!file || !file->profile().hasSection(QStringLiteral("Project")))
        return {};
    return file;
}

com::Ptr<ProjectFile> Files::projectFileFromText(const QString& projectFilePath) const {
    const com::Ptr<ProjectFile> project = retrieveVlsFile(projectFilePath);
    if (!project)
        return {};
    const QString link = win::Path::normalize(project->keyValue(QStringLiteral("Project"), QStringLiteral("Database Link")));
    if (link.isEmpty())
        return {};
    // A relative link is resolved against the project file's folder, not the working directory:
    // "db\main.vll" in "/p/a.vls" opens "/p/db/main.vll".
    return ProjectFile::open(win::Path::isAbsolute(link) ? link : win::Path::join(win::Path::folder(project->location()), link));
}

com::Ptr<ProjectFile> Files::openProjectFile(const QString& path) const {
    return ProjectFile::open(path);
}

QString Files::getConnectString(const com::Variant& linkFile, const com::Variant&, const com::Variant&,
                                const com::Variant&, const com::Variant&, const com::Variant&) const {
    // A link file object answers what it holds, saved or not.
    if (linkFile.isObject()) {
        // Objects of other classes fall through to the path route below.
        if (const auto object = com::objectAs<ProjectFile>(linkFile))
            return linkFileSettings(object->profile()).toConnectionText();
    }
    return readLinkFile(win::Path::normalize(pathOf(linkFile))).toConnectionText();
}

// Empty on failure, as callers expect; the reason goes to the log.
QString Files::buildConnectionString(const com::Variant& projectFile, const com::Variant&) const {
    // pathOf runs inside the try, so a null object also ends as a log line and "" instead of an
    // error.
    try {
        return readProjectFile(win::Path::normalize(pathOf(projectFile))).database.toConnectionText();
    } catch (const com::Error& error) {
        qCWarning(lcFiles).noquote() << "VlGeneralServices.Files.BuildConnectionString gives no connection text:" << error.description();
        return {};
    }
}

QString Files::translatePathToUnc(const QString& path) const {
    if (FaultPlan::current().translatePathRaises())
        throw com::Error(int32_t(0x80070035), QStringLiteral("VlGeneralServices.Files"),
                         QStringLiteral("The network path was not found."));
    return MountTable::load().toUnc(path);
}

bool Files::isProjectFile(const QString& path) const {
    // The qualifier picks the namespace's function; the bare name would find this method and call
    // itself.
    return repository::isProjectFile(win::Path::normalize(path));
}

const com::DispatchTable& Files::dispatchTable() {
    static const auto table = serviceTable<Files>()
        .method("RetrieveVLSFile", &Files::retrieveVlsFile)
        .method("ProjectFileFromText", &Files::projectFileFromText)
        .method("OpenProjectFile", &Files::openProjectFile)
        .method("GetConnectString", &Files::getConnectString)
        .method("BuildConnectionString", &Files::buildConnectionString)
        .method("TranslatePathToUNC", &Files::translatePathToUnc)
        .method("IsProjectFile", &Files::isProjectFile);
    return table;
}

}  // namespace repository
