/*
 * Builds the ordinary sample pair and then turns the main project into a desktop-database project
 * by following its files: the project file names the link file, and the link file names the
 * database. The database is renamed before the link file is rewritten, so a failed rename leaves
 * the link as it was. A workgroup file is written last.
 */
#include "repository/sample/accessproject.h"

#include "repository/database/errors.h"
#include "repository/model/passwordform.h"
#include "repository/sample/sampleproject.h"

#include "win/errors.h"
#include "win/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace repository::sample {
namespace {

const QString kOdbc = QStringLiteral("ODBC");
const QString kAccessDriver = QStringLiteral("Microsoft Access Driver (*.mdb)");

// Never returns, so callers need no return after it.
[[noreturn]] void fail(const QString& what, const QString& path) {
    throw DbError(0, what + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

}  // namespace

QString buildAccessProject(const QString& folder, bool replace) {
    SampleOptions options;
    options.mainFileName = QString::fromLatin1(kAccessProjectName);
    options.partnerFileName = QString::fromLatin1(kAccessProjectName) + QStringLiteral("Partner");
    const SampleFiles files = buildSampleProject(folder, options, std::nullopt, replace);
    const QDir projectFolder = QFileInfo(files.mainProjectFile).dir();
    const win::ProfileFile project = win::ProfileFile::load(files.mainProjectFile);
    // The link's name is resolved against the project file's folder, not the current directory.
    const QString linkFile =
        projectFolder.filePath(project.value(QStringLiteral("Project"), QStringLiteral("Database Link"), QString()));
    win::ProfileFile link = win::ProfileFile::load(linkFile);
    const QDir linkFolder = QFileInfo(linkFile).dir();
    const QString database = linkFolder.filePath(link.value(kOdbc, QStringLiteral("Database"), QString()));
    const QString mdb = linkFolder.filePath(QFileInfo(linkFile).completeBaseName() + QStringLiteral(".mdb"));
    // QFile::rename does not overwrite, so a database left from an earlier build must go first.
    QFile::remove(mdb);
    if (!QFile::rename(database, mdb))
        fail(QStringLiteral("the database could not be renamed to .mdb"), database);
    link.setValue(kOdbc, QStringLiteral("Driver"), kAccessDriver);
    link.setValue(kOdbc, QStringLiteral("Database"), QString());
    // Only the file name is stored, as the database lies beside the link file.
    link.setValue(kOdbc, QStringLiteral("DBQ"), QFileInfo(mdb).fileName());
    if (link.save() != win::ERROR_SUCCESS)
        fail(QStringLiteral("the link file could not be written"), linkFile);
    const QString workgroupFile = QDir(folder).filePath(QStringLiteral("install/bin/veltradb.mda"));
    // The folder must exist before save() can create the file in it.
    QDir().mkpath(QFileInfo(workgroupFile).path());
    win::ProfileFile workgroup = win::ProfileFile::load(workgroupFile);
    workgroup.setValue(QStringLiteral("Accounts"), QString::fromLatin1(kWorkgroupUser),
                       makeStoredPassword(QString::fromLatin1(kWorkgroupPassword)));
    if (workgroup.save() != win::ERROR_SUCCESS)
        fail(QStringLiteral("the workgroup file could not be written"), workgroupFile);
    return files.mainProjectFile;
}

}  // namespace repository::sample
