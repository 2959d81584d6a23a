#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace repository {

class ProjectFile;

// The database part of a new project's settings: the driver the type names in "DB Drivers.dat"
// ("QSQLITE" or "QPSQL") and, for PostgreSQL, where the schema goes (server, database, schema,
// user, pgpass file or service; a password is never taken). A SQLite database is the file
// server.databasePath names, else a file beside the project file.
struct DatabaseSettings {
    QString DriverName;
    ConnectionSettings server;
};

// A new project as the project-creation wizards describe it, created by Create: the project file
// "<Folder>/<last folder name>.VLS", its link file, and the database with its schema, seed, the
// project's row, root package, groups and the creation login (NewProject rows). The login's name
// and its one-time secret come from the caller; the secret is kept only in its stored form and
// forgotten after Create.
class NewProjectSettings {
public:
    static constexpr const char* kAccessType = "MS Access";

    QString Name;
    QString Description;
    QString Folder;
    QString DatabaseType;
    QString Prefix;

    DatabaseSettings& databaseSettings() { return m_database; }
    const DatabaseSettings& databaseSettings() const { return m_database; }
    void setCreationLogin(const QString& loginName, const QString& oneTimeSecret);
    QString creationLoginName() const { return m_loginName; }

    // Returns when the settings can make a project; throws DbError Unspecified saying what is
    // wrong otherwise (no name, no folder, the type "MS Access", an unknown driver, a
    // PostgreSQL target without server or schema, no creation login, a project file already
    // there).
    void Prepare() const;
    // Prepare, then creates the project; nothing of it is left behind when a step fails.
    void Create();
    QString ProjectFilePath() const;
    // Writes the directory-service settings of the list (the first entry, when not empty, as
    // "LDAP"/"IniFile0", and so on) into the project file and saves it.
    void ApplyProjectFileSettings(ProjectFile& projectFile, const QStringList& settings) const;

private:
    Engine engine() const;

    DatabaseSettings m_database;
    QString m_loginName;
    QString m_oneTimeSecret;
};

// The new-project services: each call hands out new settings.
class NewProjectServices {
public:
    std::shared_ptr<repository::NewProjectSettings> NewProjectSettings() const;
};

}  // namespace repository
