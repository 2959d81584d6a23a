/*
 * Builds a tracker database from nothing and ties the sample project to it through an
 * administration project. The database is created, given its schema and user, and registered in
 * its set; then the administration project is written, and last the main project's row is updated
 * to name it. Each step uses what the earlier ones made, so the order matters.
 */
#include "sampletracker.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/admin/adminserver.h"
#include "dovrel/databasesets.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/trackerschema.h"
#include "repository/project/projectstore.h"

#include "com/error.h"

#include <QDir>
#include <QFile>

namespace vlsample {
namespace {

const QString kSource = QStringLiteral("vlsample.writeSampleTracker");

QString trackerPassword() {
    // qgetenv answers an empty array for an unset variable, so unset and set-to-empty both lead to
    // the default.
    const QByteArray configured = qgetenv(kTrackerPasswordVariable);
    return configured.isEmpty() ? QString::fromLatin1(kDefaultTrackerPassword) : QString::fromLocal8Bit(configured);
}

}  // namespace

SampleTracker writeSampleTracker(const QString& folder, const repository::sample::SampleFiles& files) {
    const QDir dir(QDir(folder).absolutePath());
    const SampleTracker tracker{dir.filePath(QStringLiteral("CQ.db")), dir.filePath(QStringLiteral("Sample.adm"))};
    // Only the database is removed here; the administration project's path goes straight to
    // AdminProject::write.
    if (QFile::exists(tracker.database) && !QFile::remove(tracker.database))
        throw com::Error(com::kObjectErrorBase, kSource, QStringLiteral("The earlier tracker database %1 could not be removed.").arg(tracker.database));
    repository::ConnectionSettings settings;
    settings.databasePath = tracker.database;
    const QString set = QString::fromLatin1(kTrackerSet), database = QString::fromLatin1(kTrackerDatabase);
    const auto store = dovrel::DovrelStore::create(settings, database, set);
    dovrel::trackerschema::write(*store);
    dovrel::trackerschema::addUser(*store, QString::fromLatin1(kTrackerUser), trackerPassword(), true);
    dovrel::databasesets::registerDatabase(set, database, settings);

    const QString projectFile = QDir::cleanPath(dir.absoluteFilePath(files.mainProjectFile));
    const QString adminName = QString::fromLatin1(kAdminProjectName);
    dovrel::admin::AdminProject::write(tracker.adminProject, {adminName, projectFile, database, set, {}});
    // The data-source text through which the console setup tool finds the administration project.
    const repository::OpenedProject project = repository::openProject(projectFile);
    // The stored text has the form clsid:<server class id>:|<folder>/Sample.adm|Sample
    // Administration. The three-argument arg fills all places in one pass, so a percent sign in
    // the path is not taken for a place marker.
    project.database->run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                          {QStringLiteral("clsid:%1:|%2|%3").arg(dovrel::admin::kClsidAdminServer.toString(), tracker.adminProject, adminName),
                           files.set.main.project.projectKey});
    return tracker;
}

}  // namespace vlsample
