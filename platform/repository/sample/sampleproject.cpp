#include "repository/sample/sampleproject.h"
#include "repository/sample/toolaccount.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/project/projectfile.h"

#include "win/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <filesystem>

namespace repository::sample {
namespace {

// Where a build is made before it is moved into place, and the lock that keeps a second build
// out of the same folder meanwhile. A build that was interrupted leaves its folder behind; the
// next build removes it.
const QString kBuildFolder = QString::fromLatin1(kBuildFolderName);
const QString kLockFile = QStringLiteral(".vlsample.lock");
// Suffix of the schemas a PostgreSQL build fills before they take the sample's names.
const QString kBuildSchemaSuffix = QStringLiteral("_vlbuild");
// The external projects' folder: the folder of the project whose database names them.
const QString kBesideFolder = QStringLiteral(".");

[[noreturn]] void fail(const QString& what) { throw DbError(dberr::Unspecified, what); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

void removeSqliteCompanions(const QString& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Replaces `to` by `from` in one step.
void moveIntoPlace(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        fail(QStringLiteral("\"%1\" cannot be moved to \"%2\": %3").arg(native(from), native(to), QString::fromStdString(error.message())));
}

// One project of the pair: where its files go and where they are built.
struct Target {
    QString projectFile;       // file names, in the sample folder or the build folder
    QString linkFile;
    ConnectionSettings final;  // the database the project files name
    ConnectionSettings build;  // the database filled by the build
};

void writeProjectFilesFor(const SampleProject& project, const Target& target, const QString& projectFile) {
    ProjectFileInfo info;
    info.path = projectFile;
    info.name = project.name;
    info.key = project.project.projectKey;
    info.guid = project.project.guid;
    info.prefix = project.prefix;
    info.ownerKey = project.project.creatorUserKey;
    info.database = target.final;
    writeProjectFiles(info);
    if (target.final.engine != Engine::SQLite)
        return;
    // The database beside the link file is named by its file name, so the sample can be copied.
    win::ProfileFile linkFile = win::ProfileFile::load(info.linkFilePath);
    if (linkFile.setValue(QStringLiteral("ODBC"), QStringLiteral("Database"), QFileInfo(target.final.databasePath).fileName()) !=
            win::ERROR_SUCCESS ||
        linkFile.save() != win::ERROR_SUCCESS)
        fail(QStringLiteral("The link file \"%1\" cannot be written.").arg(native(info.linkFilePath)));
}

// Each project knows the other as lying beside it, so the pair can be copied together.
void nameExternalProjectsRelatively(Database& db) {
    db.run(QStringLiteral("UPDATE VLEXTERNALPROJECTS SET DIRECTORY = ?"), {kBesideFolder});
}

// Gives the filled build schemas the sample's names in one transaction: the schemas of an earlier
// sample go (with `replace`; an empty one of that name goes in any case).
void renameBuildSchemas(const Target (&targets)[2], bool replace) {
    // Connecting checks the main schema's name; the others are made from it.
    const auto db = Database::open(targets[0].final);
    Transaction transaction(*db);
    for (const Target& t : targets) {
        db->runTranslated(QStringLiteral("DROP SCHEMA IF EXISTS %1 %2").arg(t.final.schema, replace ? QStringLiteral("CASCADE") : QStringLiteral("RESTRICT")));
        db->runTranslated(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(t.build.schema, t.final.schema));
    }
    transaction.commit();
}

void dropSchema(const ConnectionSettings& settings) {
    Database::open(settings)->runTranslated(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(settings.schema));  // name checked by connect
}

}  // namespace

SampleFiles buildSampleProject(const QString& folder, const SampleOptions& given, std::optional<ConnectionSettings> server, bool replace,
                               const std::vector<ModelLink>& modelLinks) {
    SampleOptions options = given;
    const QDir dir(folder);
    if (!QDir().mkpath(dir.absolutePath()))
        fail(QStringLiteral("The folder \"%1\" cannot be created.").arg(native(folder)));
    options.folder = native(dir.absolutePath());

    QLockFile lock(dir.absoluteFilePath(kLockFile));
    lock.setStaleLockTime(0);  // stale only when its process is gone: builds may take long
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            fail(QStringLiteral("Another build of the sample is running in \"%1\".").arg(native(folder)));
        fail(QStringLiteral("The folder \"%1\" cannot be written: its lock file %2 cannot be made.")
                 .arg(native(folder), native(dir.absoluteFilePath(kLockFile))));
    }
    QDir buildDir(dir.absoluteFilePath(kBuildFolder));
    if (buildDir.exists() && !buildDir.removeRecursively())
        fail(QStringLiteral("The folder \"%1\" left by an earlier build cannot be removed.").arg(native(buildDir.path())));
    if (!QDir().mkpath(buildDir.path()))
        fail(QStringLiteral("The folder \"%1\" cannot be created.").arg(native(buildDir.path())));

    SampleFiles files;
    files.mainProjectFile = dir.absoluteFilePath(options.mainFileName + QStringLiteral(".vls"));
    files.partnerProjectFile = dir.absoluteFilePath(options.partnerFileName + QStringLiteral(".vls"));
    Target targets[2];
    const QString baseNames[2] = {options.mainFileName, options.partnerFileName};
    for (int i = 0; i < 2; ++i) {
        Target& t = targets[i];
        t.projectFile = baseNames[i] + QStringLiteral(".vls");
        t.linkFile = baseNames[i] + QStringLiteral(".vll");
        if (server) {
            t.final = *server;
            if (t.final.schema.isEmpty())
                t.final.schema = QStringLiteral("vlsample");
            if (i == 1)
                t.final.schema = targets[0].final.schema + QStringLiteral("_partner");
            t.build = t.final;
            t.build.schema += kBuildSchemaSuffix;
        } else {
            t.final.engine = Engine::SQLite;
            t.final.databasePath = dir.absoluteFilePath(baseNames[i] + QStringLiteral(".vldb"));
            t.build = t.final;
            t.build.databasePath = buildDir.absoluteFilePath(baseNames[i] + QStringLiteral(".vldb"));
        }
    }

    // What is there stays until the new sample is complete.
    for (const Target& t : targets) {
        QStringList own = {dir.absoluteFilePath(t.projectFile), dir.absoluteFilePath(t.linkFile)};
        if (t.final.engine == Engine::SQLite)
            own << t.final.databasePath;
        for (const QString& f : own)
            if (QFileInfo::exists(f) && !replace)
                fail(QStringLiteral("\"%1\" exists already.").arg(native(f)));
        if (t.final.engine == Engine::PostgreSQL) {
            if (!replace && !schema::existingTables(*Database::open(t.final)).isEmpty())
                fail(QStringLiteral("The sample needs empty databases."));
            dropSchema(t.build);  // left by an interrupted build
        }
    }

    try {
        {
            auto main = Database::open(targets[0].build, Database::OpenMode::Create);
            auto partner = Database::open(targets[1].build, Database::OpenMode::Create);
            if (!schema::existingTables(*main).isEmpty() || !schema::existingTables(*partner).isEmpty())
                fail(QStringLiteral("The sample needs empty databases."));
            files.set = buildSampleDatabases(*main, *partner, options);
            nameExternalProjectsRelatively(*main);
            nameExternalProjectsRelatively(*partner);
            if (!modelLinks.empty())
                files.linked = linkModelElements(*main, files.set.main, modelLinks);
            files.set.main.users.insert(kToolAccountLogin, addToolAccount(*main));
            files.set.partner.users.insert(kToolAccountLogin, addToolAccount(*partner));
        }  // closed: a SQLite database is whole in its file
        const SampleProject* projects[2] = {&files.set.main, &files.set.partner};
        for (int i = 0; i < 2; ++i)
            writeProjectFilesFor(*projects[i], targets[i], buildDir.absoluteFilePath(targets[i].projectFile));
        for (const Target& t : targets)
            if (t.build.engine == Engine::SQLite && QFileInfo::exists(t.build.databasePath + QStringLiteral("-wal")))
                fail(QStringLiteral("The database \"%1\" was not closed completely.").arg(native(t.build.databasePath)));
        if (server)
            renameBuildSchemas(targets, replace);
    } catch (...) {
        buildDir.removeRecursively();
        if (server)
            for (const Target& t : targets)
                try {
                    dropSchema(t.build);
                } catch (const DbError&) {
                }
        throw;
    }

    for (const Target& t : targets) {
        if (t.final.engine != Engine::SQLite)
            continue;
        removeSqliteCompanions(t.final.databasePath);  // the earlier database's journal must not meet the new one
        moveIntoPlace(t.build.databasePath, t.final.databasePath);
    }
    for (const Target& t : targets) {
        moveIntoPlace(buildDir.absoluteFilePath(t.linkFile), dir.absoluteFilePath(t.linkFile));
        moveIntoPlace(buildDir.absoluteFilePath(t.projectFile), dir.absoluteFilePath(t.projectFile));
    }
    buildDir.removeRecursively();
    return files;
}

}  // namespace repository::sample
