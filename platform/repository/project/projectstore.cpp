/*
 * Opens a project through its files and creates new ones, in both cases returning the file data
 * together with a connected database. Opening reads the files first, since they hold the
 * connection settings and the key that is then looked up. Creating runs the other way round: the
 * database and its rows come first, because the files record the key and GUID those rows received.
 * A failed creation is undone step by step and its own error is rethrown.
 */
#include "repository/project/projectstore.h"

#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace repository {

OpenedProject openProject(const QString& projectFilePath) {
    OpenedProject opened;
    opened.file = readProjectFile(projectFilePath);
    const QString path = QDir::toNativeSeparators(opened.file.path);
    try {
        opened.database = Database::open(opened.file.database);
        const int version = schema::installedVersion(*opened.database);
        // Version 0 is also below currentVersion, so it has to be refused before the upgrade test;
        // otherwise schema::ensure would run on a database that belongs to something else.
        if (version == 0)
            throw DbError(kProjectCannotBeOpened, QStringLiteral("the database holds no project tables."));
        if (version < schema::currentVersion)
            schema::ensure(*opened.database);
        if (!opened.database->scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE ID = ?"), {opened.file.key}).isValid())
            throw DbError(kProjectCannotBeOpened, QStringLiteral("the database holds no project with the key %1.").arg(opened.file.key));
    } catch (const DbError& e) {
        if (e.number() == kProjectCannotBeOpened && e.source() == QLatin1String("Veltra"))
            throw;
        throw DbError(kProjectCannotBeOpened, QStringLiteral("The project \"%1\" cannot be opened: %2").arg(path, e.description()),
                      QStringLiteral("Veltra"));
    }
    return opened;
}

OpenedProject createProject(const QString& projectFilePath, const NewProject& project, std::optional<ConnectionSettings> database) {
    OpenedProject created;
    created.file.path = QFileInfo(projectFilePath).absoluteFilePath();
    if (QFileInfo::exists(created.file.path))
        throw DbError(dberr::Unspecified, QStringLiteral("The project file \"%1\" exists already.").arg(QDir::toNativeSeparators(created.file.path)));
    if (!database) {
        ConnectionSettings sqlite;
        sqlite.engine = Engine::SQLite;
        // For "Plan.vls" this gives "Plan.vldb"; only the last suffix is dropped, so "Plan.v2.vls"
        // gives "Plan.v2.vldb".
        sqlite.databasePath = QFileInfo(created.file.path).absoluteDir().filePath(QFileInfo(created.file.path).completeBaseName() +
                                                                                   QStringLiteral(".vldb"));
        database = sqlite;
    }
    // Settled before the database is opened, because Create mode may bring the file into being.
    // The cleanup deletes only a database file that was absent at this point.
    const bool newFile = database->engine == Engine::SQLite && !QFileInfo::exists(database->databasePath);
    try {
        created.database = Database::open(*database, Database::OpenMode::Create);
        const CreatedProject rows = createProjectRows(*created.database, project);
        created.file.name = project.name;
        created.file.key = rows.projectKey;
        created.file.guid = rows.guid;
        created.file.prefix = project.prefix;
        created.file.ownerKey = rows.creatorUserKey;
        created.file.database = *database;
        writeProjectFiles(created.file);
    } catch (...) {
        // Leave nothing of a project that could not be made.
        if (created.database && created.file.key > 0) {
            // An error in this deletion is swallowed, so the caller gets the one that stopped the
            // creation.
            try {
                created.database->run(QStringLiteral("{call VLDELETE_PROJECT(?)}"), {created.file.key});
            } catch (...) {
            }
        }
        // Closed before the removals below, since Windows refuses to delete a file that is still
        // open.
        if (created.database)
            created.database->close();
        if (newFile) {
            QFile::remove(database->databasePath);
            QFile::remove(database->databasePath + QStringLiteral("-wal"));
            QFile::remove(database->databasePath + QStringLiteral("-shm"));
        }
        QFile::remove(created.file.path);
        if (!created.file.linkFilePath.isEmpty())
            QFile::remove(created.file.linkFilePath);
        throw;
    }
    return created;
}

}  // namespace repository
