/*
 * Gathers the settings of a new project, checks them and creates it. Create() runs Prepare(),
 * which throws at the first condition not met, then makes the folder, chooses the connection and
 * hands the project to createProject(). The login must be set through setCreationLogin()
 * beforehand, and the secret given with it serves one creation. ApplyProjectFileSettings() is a
 * separate step that Create() does not run.
 */
#include "repository/project/newprojectsettings.h"

#include "repository/database/errors.h"
#include "repository/generalservices/projectfile.h"
#include "repository/model/passwordform.h"
#include "repository/project/projectstore.h"

#include <QDir>
#include <QFileInfo>

namespace repository {
namespace {

constexpr auto kSqliteDriver = "QSQLITE";
constexpr auto kPostgresDriver = "QPSQL";
constexpr auto kDirectorySection = "LDAP";
constexpr auto kDirectoryKey = "IniFile%1";

[[noreturn]] void refuse(const QString& reason) {
    throw DbError(dberr::Unspecified, reason);
}

}  // namespace

void NewProjectSettings::setCreationLogin(const QString& loginName, const QString& oneTimeSecret) {
    m_loginName = loginName;
    m_oneTimeSecret = oneTimeSecret;
}

// The Access type is refused before the driver is looked at. After that the driver name alone
// decides, ignoring case; the type only appears in the messages.
Engine NewProjectSettings::engine() const {
    if (DatabaseType.compare(QLatin1String(kAccessType), Qt::CaseInsensitive) == 0)
        refuse(QStringLiteral("The database type \"%1\" is not available on this platform; choose SQLite or PostgreSQL.")
                   .arg(DatabaseType));
    if (m_database.DriverName.compare(QLatin1String(kSqliteDriver), Qt::CaseInsensitive) == 0)
        return Engine::SQLite;
    if (m_database.DriverName.compare(QLatin1String(kPostgresDriver), Qt::CaseInsensitive) == 0)
        return Engine::PostgreSQL;
    refuse(QStringLiteral("The database type \"%1\" has no known driver (\"%2\").").arg(DatabaseType, m_database.DriverName));
}

// Changes nothing, so it can be called ahead of Create() to check the settings.
void NewProjectSettings::Prepare() const {
    if (Name.trimmed().isEmpty())
        refuse(QStringLiteral("The new project needs a name."));
    // The root folder has no name from which the project file's name could be formed.
    if (Folder.trimmed().isEmpty() || QDir::cleanPath(Folder) == QDir::rootPath())
        refuse(QStringLiteral("The new project needs a folder of its own."));
    // Either a host or a service is enough. Calling engine() also refuses an unknown driver here,
    // before anything is created.
    if (engine() == Engine::PostgreSQL && (m_database.server.host.isEmpty() && m_database.server.service.isEmpty()))
        refuse(QStringLiteral("The new project's PostgreSQL server is not set."));
    if (engine() == Engine::PostgreSQL && m_database.server.schema.isEmpty())
        refuse(QStringLiteral("The new project's PostgreSQL schema is not set."));
    if (m_loginName.trimmed().isEmpty())
        refuse(QStringLiteral("The new project needs a creation login."));
    // An existing project file is refused, not overwritten.
    if (QFileInfo::exists(ProjectFilePath()))
        refuse(QStringLiteral("A project file is already at %1.").arg(QDir::toNativeSeparators(ProjectFilePath())));
}

QString NewProjectSettings::ProjectFilePath() const {
    // cleanPath drops a trailing slash, without which fileName() would be empty: /data/Plan/ gives
    // /data/Plan/Plan.VLS.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(Folder));
    return folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".VLS");
}

void NewProjectSettings::Create() {
    Prepare();
    const QString path = ProjectFilePath();
    // mkpath creates parent folders as needed and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path()))
        refuse(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(Folder)));
    std::optional<ConnectionSettings> database;  // SQLite: a file beside the project file unless one is named
    if (engine() == Engine::PostgreSQL) {
        database = m_database.server;
        database->engine = Engine::PostgreSQL;
        // Cleared in the copy only; m_database keeps its password.
        database->password.clear();
    } else if (!m_database.server.databasePath.isEmpty()) {
        // Starts from fresh settings so that only the file path is carried over, not server values
        // left in m_database.
        database = ConnectionSettings{};
        database->databasePath = m_database.server.databasePath;
    }
    NewProject project{.name = Name, .prefix = Prefix, .description = Description, .creatorLogin = m_loginName};
    // Replaces the default full name, which would otherwise read "Administrator" for whatever
    // login was given.
    project.creatorFullName = m_loginName;
    project.creatorStoredPassword = m_oneTimeSecret.isEmpty() ? QString() : makeStoredPassword(m_oneTimeSecret);
    // Cleared before createProject() runs, so the secret is gone even if creation fails; another
    // attempt needs setCreationLogin() again.
    m_oneTimeSecret.clear();
    createProject(path, project, database);
}

void NewProjectSettings::ApplyProjectFileSettings(ProjectFile& projectFile, const QStringList& settings) const {
    bool changed = false;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        if (settings[i].isEmpty())
            continue;
        // The key keeps the position in the list, gaps included: "a", an empty string and "c" are
        // stored as IniFile0 and IniFile2.
        projectFile.setValue(QLatin1String(kDirectorySection), QString::fromLatin1(kDirectoryKey).arg(i), settings[i], {}, {});
        changed = true;
    }
    // A list without values leaves the file unwritten.
    if (changed)
        projectFile.save(QString());
}

std::shared_ptr<NewProjectSettings> NewProjectServices::NewProjectSettings() const {
    // The method has the same name as the class, so the type must be qualified here.
    return std::make_shared<repository::NewProjectSettings>();
}

}  // namespace repository
