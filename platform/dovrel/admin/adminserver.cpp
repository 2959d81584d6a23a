/*
 * Answers requests for administration projects by reading their files afresh each time, so nothing
 * is cached between calls. A single path and the folder listing both go through
 * AdminProject::read, and a file it rejects gives Nothing or is left out of the list. The
 * process-wide AdminFaults can override the opening of a path, but not the listing.
 */
#include "dovrel/admin/adminserver.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/itemlist.h"

#include "com/error.h"
#include "win/path.h"

#include <QDir>
#include <QStandardPaths>

namespace dovrel::admin {

AdminFaults& AdminFaults::instance() {
    static AdminFaults faults;
    return faults;
}

com::Ptr<com::Dispatchable> AdminServer::openProject(const QString& path, const com::Variant&) {
    // Comes before the file is read, so a set answer applies to existing and missing paths alike.
    if (const auto& answer = AdminFaults::instance().openProjectAnswer()) {
        if (*answer != 0)
            throw com::Error(*answer, QStringLiteral("Kadminserver"), QString());
        return {};
    }
    auto data = AdminProject::read(win::Path::normalize(path));
    if (!data)
        return {};
    return com::makeObject<AdminProject>(std::move(*data));
}

com::Ptr<com::Dispatchable> AdminServer::projects() {
    std::vector<com::Variant> projects;
    const QDir folder(projectsFolder());
    // Ignoring case puts "alpha.rsp" before "Sample.adm".
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.adm"), QStringLiteral("*.rsp")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (auto data = AdminProject::read(file.filePath()))
            projects.emplace_back(com::makeObject<AdminProject>(std::move(*data)));
    return com::makeObject<ItemList>(std::move(projects));
}

QString AdminServer::projectsFolder() {
    const QString configured = qEnvironmentVariable("VL_ADMIN_PROJECTS");
    // A variable set to an empty value counts as not set.
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kadminserver/projects");
}

const com::DispatchTable& AdminServer::dispatchTable() {
    static const auto table = com::DispatchTable::of<AdminServer>(QStringLiteral("AdminServer"))
        .method("OpenProject", &AdminServer::openProject, 1)
        .get("Projects", &AdminServer::projects, 2);
    return table;
}

}  // namespace dovrel::admin
