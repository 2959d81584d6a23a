/*
 * Lets the user pick a project's database and turns the choice into the contents of a link file.
 * prepareDatabase is the form's check and runs on OK while the window is still open: it creates a
 * missing or empty SQLite file, or tests an existing database for a current schema. Its error text
 * keeps the window open for another choice. Only after acceptance does ChooseDatabase load the
 * link file, put the connection in and return it.
 */
#include "repository/productdialogs/databasesetupdialog.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/generalservices/projectfile.h"
#include "repository/productdialogs/databasedialogform_p.h"
#include "repository/project/projectfile.h"

#include "ui/windowhandles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <signal.h>

namespace repository {
namespace {

const QString kSqliteNote = QStringLiteral(
    "Choose an existing project database, or a new or empty file: it is given the project tables when you press OK.");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A new database is written under this name beside its file and renamed into place whole.
const QString kCreating = QStringLiteral(".creating-");

// A SQLite file with its log files.
void removeDatabaseFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// What a creation that was killed left beside the file: its unfinished copies with their logs.
void removeUnfinishedCreations(const QString& path) {
    const QFileInfo file(path);
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList({file.fileName() + kCreating + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool number = false;
        // The process number follows the marker. For "p.db.creating-412-wal" the first 4 + 10
        // characters are cut, leaving "412-wal", and the part before the dash is 412.
        const qint64 pid = name.mid(file.fileName().size() + kCreating.size()).section(u'-', 0, 0).toLongLong(&number);
        // Signal 0 sends nothing and only tests whether the process exists. Any error but ESRCH,
        // such as a missing permission, still means that it does. The test for a positive number
        // matters because kill gives 0 and negative values a meaning for groups of processes.
        if (number && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH))
            continue;  // another creation still running
        QFile::remove(folder.filePath(name));
    }
}

// A missing or empty SQLite file gets the schema and its seed, written beside it and renamed into
// place whole: a creation stopped at any point leaves the file as it was (missing or empty).
QString createSqliteDatabase(const ConnectionSettings& settings) {
    const QString& path = settings.databasePath;
    removeUnfinishedCreations(path);
    ConnectionSettings creating = settings;
    // The process number keeps creations by different processes apart and lets
    // removeUnfinishedCreations tell whose copy it is.
    creating.databasePath = path + kCreating + QString::number(QCoreApplication::applicationPid());
    try {
        const std::shared_ptr<Database> database = Database::open(creating, Database::OpenMode::Create);
        schema::ensure(*database);
        // Closed before the rename, so the connection does not hold the file while it changes its
        // name.
        database->close();
    } catch (const com::Error& e) {
        removeDatabaseFiles(creating.databasePath);
        return QStringLiteral("The database file %1 cannot be created: %2").arg(native(path), e.description());
    }
    // The copy lies in the same folder, so rename can swap it in as one step, replacing an empty
    // file already there.
    if (::rename(QFile::encodeName(creating.databasePath).constData(), QFile::encodeName(path).constData()) != 0) {
        // The reason is taken first, because removing files can change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removeDatabaseFiles(creating.databasePath);
        return QStringLiteral("The database file %1 cannot be created: %2").arg(native(path), reason);
    }
    return {};
}

// An existing database must hold a current project schema; nothing is written to it.
QString checkExistingDatabase(const ConnectionSettings& settings) {
    const QString where = settings.engine == Engine::SQLite
                              ? QStringLiteral("The file %1").arg(native(settings.databasePath))
                              : QStringLiteral("The schema \"%1\" of the database \"%2\"").arg(settings.schema, settings.database);
    try {
        const std::shared_ptr<Database> database = Database::open(settings);
        const schema::DatabaseState state = schema::state(*database);
        // The version is read only from a Ready database; otherwise 0 stands in, and the state
        // alone already rules out acceptance.
        const int version = state == schema::DatabaseState::Ready ? schema::installedVersion(*database) : 0;
        database->close();
        // Both conditions are needed: a Ready database with another version number gets the last
        // message below.
        if (state == schema::DatabaseState::Ready && version == schema::currentVersion)
            return {};
        if (state == schema::DatabaseState::CannotOpen)
            return QStringLiteral("%1 cannot be read as a project database.").arg(where);
        return QStringLiteral("%1 does not hold the tables of a current project database.").arg(where);
    } catch (const com::Error& e) {
        return QStringLiteral("%1 cannot be opened: %2").arg(where, e.description());
    }
}

QString prepareDatabase(const ConnectionSettings& settings) {
    // An existing file of 0 bytes is handled like a missing one. Anything longer is only examined,
    // even if it is no database at all.
    if (settings.engine == Engine::SQLite && (!QFileInfo::exists(settings.databasePath) || QFileInfo(settings.databasePath).size() == 0))
        return createSqliteDatabase(settings);
    return checkExistingDatabase(settings);
}

}  // namespace

ScriptedResults& DatabaseSetupDialog::scriptedResults() {
    // One object for the whole process, made on first use, so a result scripted anywhere reaches
    // the next call of ChooseDatabase.
    static ScriptedResults results;
    return results;
}

com::Ptr<ProjectFile> DatabaseSetupDialog::ChooseDatabase(qint32 ownerHandle, const QString& projectFileLocation, int32_t& kind,
                                                          int32_t /*flags*/) const {
    int32_t scripted = 0;
    // Taken before anything else, so a scripted failure shows no window and leaves kind unchanged.
    if (scriptedResults().takeNext(scripted))
        throw com::Error(scripted, QStringLiteral("VlProductDialogs"), QStringLiteral("The database set-up could not run."));
    // Worked out before the window opens, so an error raised here comes before the user has chosen
    // or created a database.
    const QString linkPath = linkFilePathOf(projectFileLocation);

    DatabaseDialogForm form(QStringLiteral("frmDatabaseSetup"), QStringLiteral("Database Set-up"), kSqliteNote, false, prepareDatabase,
                            ui::WindowHandles::widget(ownerHandle));
    form.pages().selectType(QString());
    form.showModal();
    if (!form.accepted())
        return {};

    // Loaded first and then changed, so entries that setLinkFileValues does not touch survive in
    // the returned object.
    win::ProfileFile linkFile = win::ProfileFile::load(linkPath);
    setLinkFileValues(linkFile, *form.accepted());
    kind = kProjectDatabaseKind;
    return com::makeObject<ProjectFile>(std::move(linkFile));
}

}  // namespace repository
