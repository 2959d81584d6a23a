#include "repository/sample/sampleproject.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/project/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace repository::sample {
namespace {

void removeSqliteFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

SampleFiles buildSampleProject(const QString& folder, const SampleOptions& given, std::optional<ConnectionSettings> server, bool replace) {
    SampleOptions options = given;
    const QDir dir(folder);
    if (!QDir().mkpath(dir.absolutePath()))
        throw DbError(dberr::Unspecified, QStringLiteral("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(folder)));
    options.folder = QDir::toNativeSeparators(dir.absolutePath());

    SampleFiles files;
    files.mainProjectFile = dir.absoluteFilePath(options.mainFileName + QStringLiteral(".vls"));
    files.partnerProjectFile = dir.absoluteFilePath(options.partnerFileName + QStringLiteral(".vls"));

    ConnectionSettings mainSettings, partnerSettings;
    if (server) {
        mainSettings = *server;
        if (mainSettings.schema.isEmpty())
            mainSettings.schema = QStringLiteral("vlsample");
        partnerSettings = mainSettings;
        partnerSettings.schema = mainSettings.schema + QStringLiteral("_partner");
    } else {
        mainSettings.engine = partnerSettings.engine = Engine::SQLite;
        mainSettings.databasePath = dir.absoluteFilePath(options.mainFileName + QStringLiteral(".vldb"));
        partnerSettings.databasePath = dir.absoluteFilePath(options.partnerFileName + QStringLiteral(".vldb"));
    }

    const QStringList own = {files.mainProjectFile, files.partnerProjectFile, dir.absoluteFilePath(options.mainFileName + QStringLiteral(".vll")),
                             dir.absoluteFilePath(options.partnerFileName + QStringLiteral(".vll"))};
    for (const QString& f : own) {
        if (!QFileInfo::exists(f))
            continue;
        if (!replace)
            throw DbError(dberr::Unspecified, QStringLiteral("\"%1\" exists already.").arg(QDir::toNativeSeparators(f)));
        QFile::remove(f);
    }
    for (const ConnectionSettings* s : {&mainSettings, &partnerSettings}) {
        if (s->engine == Engine::SQLite) {
            if (QFileInfo::exists(s->databasePath) && !replace)
                throw DbError(dberr::Unspecified, QStringLiteral("\"%1\" exists already.").arg(QDir::toNativeSeparators(s->databasePath)));
            removeSqliteFiles(s->databasePath);
        } else if (replace) {
            ConnectionSettings admin = *s;
            admin.schema.clear();
            Database::open(admin)->runTranslated(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s->schema));  // name checked by connect
        }
    }

    auto main = Database::open(mainSettings, Database::OpenMode::Create);
    auto partner = Database::open(partnerSettings, Database::OpenMode::Create);
    if (!schema::existingTables(*main).isEmpty() || !schema::existingTables(*partner).isEmpty())
        throw DbError(dberr::Unspecified, QStringLiteral("The sample needs empty databases."));
    files.set = buildSampleDatabases(*main, *partner, options);

    for (auto [project, settings, path] : {std::tuple{&files.set.main, &mainSettings, files.mainProjectFile},
                                           std::tuple{&files.set.partner, &partnerSettings, files.partnerProjectFile}}) {
        ProjectFileInfo info;
        info.path = path;
        info.name = project->name;
        info.key = project->project.projectKey;
        info.guid = project->project.guid;
        info.prefix = project->prefix;
        info.ownerKey = project->project.creatorUserKey;
        info.database = *settings;
        writeProjectFiles(info);
    }
    return files;
}

}  // namespace repository::sample
