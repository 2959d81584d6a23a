/*
 * Turns a project file and the link file it names into a ProjectFileInfo, and writes such a pair
 * back. Reading goes from readProjectFile through linkFilePathNamed to readLinkFile and
 * linkFileSettings, where the driver entry decides how the remaining entries are understood. What
 * makes a project unreadable is thrown by cannotOpen, while refused writes are thrown by check as
 * dberr::Unspecified. Relative paths are resolved against the folder of the file that names them.
 */
#include "repository/project/projectfile.h"

#include "repository/database/errors.h"

#include "win/path.h"
#include "win/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace repository {
namespace {

Q_LOGGING_CATEGORY(lcProject, "vl.repository.project")

const QString kProject = QStringLiteral("Project");
const QString kOdbc = QStringLiteral("ODBC");
const QString kAccount = QStringLiteral("Database Account");

// Being noreturn, it can end a branch without a return after it. Callers rely on that: code after
// a failed check may assume that the check held.
[[noreturn]] void cannotOpen(const QString& path, const QString& why) {
    throw DbError(kProjectCannotBeOpened, QStringLiteral("The project \"%1\" cannot be opened: %2").arg(QDir::toNativeSeparators(path), why),
                  QStringLiteral("Veltra"));
}

// Stored paths may use backslashes, which Qt does not take as separators on every platform. Just
// the separators change; the path is neither made absolute nor tidied.
QString normalised(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// Absence is tested apart from loading because writeProjectFiles uses the same load for files that
// are yet to be created. `what` names the kind of file in the message.
win::ProfileFile loadExisting(const QString& path, const char* what) {
    if (!QFileInfo(path).isFile())
        cannotOpen(path, QStringLiteral("the %1 does not exist.").arg(QLatin1String(what)));
    win::LSTATUS status = win::ERROR_SUCCESS;
    win::ProfileFile file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS)
        cannotOpen(path, QStringLiteral("the %1 cannot be read.").arg(QLatin1String(what)));
    return file;
}

// The link file a project file names ("Database Link", relative to its folder), else
// "<project base>.vll".
QString linkFilePathNamed(const win::ProfileFile& file, const QString& projectFilePath) {
    // The fallback drops just the last suffix: "Plan.v2.vls" without an entry gives "Plan.v2.vll"
    // in the same folder.
    QString link = normalised(file.value(kProject, QStringLiteral("Database Link"), QString()));
    if (link.isEmpty())
        link = QFileInfo(projectFilePath).completeBaseName() + QStringLiteral(".vll");
    return resolvedPath(link, QFileInfo(projectFilePath).absolutePath());
}

// Every set and save in the write path goes through here, so the first refused value stops the
// writing.
void check(win::LSTATUS status, const QString& path) {
    if (status != win::ERROR_SUCCESS)
        throw DbError(dberr::Unspecified, QStringLiteral("The file \"%1\" cannot be written (error %2).").arg(QDir::toNativeSeparators(path)).arg(status));
}

// The upper-case driver name of a link file for a desktop database.
const QLatin1String kDesktopDriver("MICROSOFT ACCESS DRIVER (*.MDB)");

// Tells a SQLite file by its first 16 bytes, 15 characters and the zero that ends the literal. A
// file that is shorter, empty or cannot be opened gives false, because the bytes read then differ
// from the header.
bool hasSqliteHeader(const QString& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sizeof kHeader) == QByteArray(kHeader, sizeof kHeader);
}

// Database, or else `alternateKey`, of the [ODBC] section; relative to the link file's folder.
QString sqliteDatabasePath(const win::ProfileFile& file, const QString& path, const QString& alternateKey) {
    // Database wins when both entries are filled. The alternate key is read just when Database is
    // empty, and a link file with neither is refused.
    QString database = normalised(file.value(kOdbc, QStringLiteral("Database"), QString()));
    if (database.isEmpty())
        database = normalised(file.value(kOdbc, alternateKey, QString()));
    if (database.isEmpty())
        cannotOpen(path, QStringLiteral("the database link file names no database."));
    return resolvedPath(database, QFileInfo(path).absolutePath());
}

}  // namespace

ConnectionSettings readLinkFile(const QString& linkFilePath) {
    return linkFileSettings(loadExisting(normalised(linkFilePath), "database link file"));
}

ConnectionSettings linkFileSettings(const win::ProfileFile& file) {
    const QString path = normalised(file.path());
    if (!file.hasSection(kOdbc))
        cannotOpen(path, QStringLiteral("the database link file has no [ODBC] section."));
    // Upper case makes the comparison ignore how the driver was typed, so the names compared below
    // must be written in upper case as well.
    const QString driver = file.value(kOdbc, QStringLiteral("Driver"), QString()).toUpper();
    ConnectionSettings s;
    if (driver == QLatin1String("QSQLITE") || driver == QLatin1String("SQLITE")) {
        s.engine = Engine::SQLite;
        // Passing "Database" as the alternate key too means that this driver has no second entry
        // to fall back on, unlike the desktop driver with DBQ.
        s.databasePath = sqliteDatabasePath(file, path, QStringLiteral("Database"));
    } else if (driver == kDesktopDriver) {
        // The desktop database: the project's SQLite file under the name the link gives.
        s.engine = Engine::SQLite;
        s.databasePath = sqliteDatabasePath(file, path, QStringLiteral("DBQ"));
        // Existence comes before the header test. Otherwise a missing file would fail that test
        // and be reported as a Jet database.
        if (!QFileInfo(s.databasePath).isFile())
            cannotOpen(path, QStringLiteral("the database \"%1\" does not exist.").arg(QDir::toNativeSeparators(s.databasePath)));
        if (!hasSqliteHeader(s.databasePath))
            cannotOpen(path, QStringLiteral("the database \"%1\" is a Jet database, which cannot be opened on this platform; "
                                            "convert it to a project database first.")
                                 .arg(QDir::toNativeSeparators(s.databasePath)));
    } else if (driver == QLatin1String("QPSQL") || driver == QLatin1String("POSTGRESQL")) {
        s.engine = Engine::PostgreSQL;
        QString server = file.value(kOdbc, QStringLiteral("Server"), QString());
        // The last colon parts host and port: "db1:5433" gives host "db1" and port 5433. Without a
        // colon the port keeps its default, and "db1:" is refused because the empty text after the
        // colon is no number.
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            bool ok = false;
            const int port = server.mid(colon + 1).toInt(&ok);
            if (!ok || port <= 0 || port > 65535)
                cannotOpen(path, QStringLiteral("the server \"%1\" has no valid port.").arg(server));
            s.port = port;
            // The text is cut after the port has been checked, so the error message above can
            // still show the entry in full.
            server.truncate(colon);
        }
        s.host = server;
        s.database = file.value(kOdbc, QStringLiteral("Database"), QString());
        s.schema = file.value(kAccount, QStringLiteral("Schema"), QString());
        s.user = file.value(kAccount, QStringLiteral("UID"), QString());
        s.passFile = normalised(file.value(kAccount, QStringLiteral("PassFile"), QString()));
        // An empty PassFile stays empty here, so "none named" is not turned into the link file's
        // folder.
        s.passFile = resolvedPath(s.passFile, QFileInfo(path).absolutePath());
        s.service = file.value(kAccount, QStringLiteral("Service"), QString());
        // Without an entry the default of ConnectionSettings stands. An entry that cannot be
        // parsed refuses the project rather than falling back to that default.
        if (const QString timeout = file.value(kOdbc, QStringLiteral("Timeout"), QString()); !timeout.isEmpty()) {
            const auto seconds = ConnectionSettings::parseTimeout(timeout);
            if (!seconds)
                cannotOpen(path, QStringLiteral("the timeout \"%1\" is not a number of seconds from 1 to %2.")
                                     .arg(timeout)
                                     .arg(ConnectionSettings::kMaximumTimeoutSeconds));
            s.timeoutSeconds = *seconds;
        }
        // The password never enters the settings, and the warning logs the path of the file, not
        // the value.
        if (!file.value(kAccount, QStringLiteral("PWD"), QString()).isEmpty())
            qCWarning(lcProject) << "a password stored in" << path << "is not used; name a pgpass file (PassFile) or a service";
        // A service entry can supply the database name, so a missing one is an error just when no
        // service is named either.
        if (s.database.isEmpty() && s.service.isEmpty())
            cannotOpen(path, QStringLiteral("the database link file names no database."));
    } else if (driver.isEmpty()) {
        cannotOpen(path, QStringLiteral("the database link file names no driver."));
    } else {
        cannotOpen(path, QStringLiteral("the database driver \"%1\" is not available on this platform.").arg(driver));
    }
    return s;
}

ProjectFileInfo readProjectFile(const QString& projectFilePath) {
    ProjectFileInfo info;
    // Made absolute at once, because the link file's folder and the paths in it are worked out
    // from this path.
    info.path = QFileInfo(normalised(projectFilePath)).absoluteFilePath();
    const win::ProfileFile file = loadExisting(info.path, "project file");
    if (!file.hasSection(kProject))
        cannotOpen(info.path, QStringLiteral("it is not a project file (it has no [Project] section)."));
    bool ok = false;
    // A missing key reads as empty text, which fails the conversion, so it is refused in the same
    // way as "abc", "0" or "-3".
    info.key = file.value(kProject, QStringLiteral("Key"), QString()).toInt(&ok);
    if (!ok || info.key <= 0)
        cannotOpen(info.path, QStringLiteral("the project file holds no valid project key."));
    info.name = file.value(kProject, QStringLiteral("Name"), QString());
    info.guid = file.value(kProject, QStringLiteral("GUID"), QString());
    info.prefix = file.value(kProject, QStringLiteral("Prefix"), QString());
    // The owner key is optional: a missing entry counts as 0, and so does text that is not a
    // number, without refusing the project.
    info.ownerKey = file.value(kProject, QStringLiteral("Owner Key"), QStringLiteral("0")).toInt();
    info.linkFilePath = linkFilePathNamed(file, info.path);
    // The link file is read as part of the project, so whatever makes it unusable also makes this
    // call throw.
    info.database = readLinkFile(info.linkFilePath);
    return info;
}

// Loads the project file but not the link file, so it still answers when the link file is gone.
// The project key is not checked either.
QString linkFilePathOf(const QString& projectFilePath) {
    const QString path = QFileInfo(normalised(projectFilePath)).absoluteFilePath();
    return linkFilePathNamed(loadExisting(path, "project file"), path);
}

QString resolvedPath(const QString& path, const QString& baseFolder) {
    const QString p = win::Path::normalize(path);
    if (p.isEmpty() || win::Path::isAbsolute(p))
        return p;
    // The joined path is cleaned of "." and "..": "../db/plan.db" counted from "/work/plans"
    // becomes "/work/db/plan.db".
    return QDir::cleanPath(QDir(win::Path::normalize(baseFolder)).absoluteFilePath(p));
}

// Answers false where readProjectFile would throw. It does not look at the key or the link file,
// so true does not promise that the project can be read.
bool isProjectFile(const QString& path) {
    const QString p = normalised(path);
    if (!QFileInfo(p).isFile())
        return false;
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::ProfileFile file = win::ProfileFile::load(p, &status);
    return status == win::ERROR_SUCCESS && file.hasSection(kProject);
}

// A throw part way leaves the earlier entries changed in the object. The file on disk keeps its
// content, since saving is left to the caller.
void setLinkFileValues(win::ProfileFile& linkFile, const ConnectionSettings& s) {
    const QString& path = linkFile.path();
    const bool sqlite = s.engine == Engine::SQLite;
    check(linkFile.setValue(kOdbc, QStringLiteral("Driver"), sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL")), path);
    check(linkFile.setValue(kOdbc, QStringLiteral("Database"), sqlite ? QFileInfo(s.databasePath).absoluteFilePath() : s.database), path);
    // Builds the form that linkFileSettings takes apart again: host "db1" gives "db1:5433" with
    // port 5433, and plain "db1" when the port is 0. For SQLite the entry is blanked, so a file
    // that named a server before does not keep it.
    check(linkFile.setValue(kOdbc, QStringLiteral("Server"),
                            sqlite ? QString() : s.host + (s.port > 0 ? QStringLiteral(":") + QString::number(s.port) : QString())),
          path);
    check(linkFile.setValue(kOdbc, QStringLiteral("DBALIAS"), QString()), path);
    // The timeout is written just when it differs from the default. Otherwise the key is removed,
    // so an older value cannot outlive a change back to the default or to SQLite.
    if (!sqlite && s.timeoutSeconds != ConnectionSettings::kDefaultTimeoutSeconds)
        check(linkFile.setValue(kOdbc, QStringLiteral("Timeout"), QString::number(s.timeoutSeconds)), path);
    else
        linkFile.removeKey(kOdbc, QStringLiteral("Timeout"));
    check(linkFile.setValue(kAccount, QStringLiteral("Schema"), sqlite ? QString() : s.schema), path);
    check(linkFile.setValue(kAccount, QStringLiteral("UID"), sqlite ? QString() : s.user), path);
    check(linkFile.setValue(kAccount, QStringLiteral("PassFile"), sqlite ? QString() : s.passFile), path);
    check(linkFile.setValue(kAccount, QStringLiteral("Service"), sqlite ? QString() : s.service), path);
    linkFile.removeKey(kAccount, QStringLiteral("PWD"));
}

void writeProjectFiles(ProjectFileInfo& info) {
    // `info` is also output: the caller gets back the absolute project path and, if it gave none,
    // the link file path chosen here.
    info.path = QFileInfo(normalised(info.path)).absoluteFilePath();
    if (info.linkFilePath.isEmpty())
        info.linkFilePath = QFileInfo(info.path).absoluteDir().filePath(QFileInfo(info.path).completeBaseName() + QStringLiteral(".vll"));

    // The link file first: a project file is never left naming a link file that is not there,
    // which is what a later run reads to find and remove a half-made project's rows.
    win::ProfileFile linkFile = win::ProfileFile::load(info.linkFilePath);
    setLinkFileValues(linkFile, info.database);
    // A failed save throws before the project file is touched, which is what keeps the order
    // described above.
    check(linkFile.save(), info.linkFilePath);

    win::ProfileFile project = win::ProfileFile::load(info.path);
    check(project.setValue(kProject, QStringLiteral("Name"), info.name), info.path);
    check(project.setValue(kProject, QStringLiteral("Key"), QString::number(info.key)), info.path);
    check(project.setValue(kProject, QStringLiteral("GUID"), info.guid), info.path);
    check(project.setValue(kProject, QStringLiteral("Prefix"), info.prefix), info.path);
    check(project.setValue(kProject, QStringLiteral("Owner Key"), QString::number(info.ownerKey)), info.path);
    // With both files in one folder just the file name is stored, so the pair can be moved
    // together: "/p/Plan.vls" and "/p/Plan.vll" give "Plan.vll". linkFilePathNamed resolves it
    // against the project file's folder again. A link file elsewhere is stored with the path held
    // in `info`.
    const QString link = QFileInfo(info.linkFilePath).absolutePath() == QFileInfo(info.path).absolutePath()
                             ? QFileInfo(info.linkFilePath).fileName()
                             : info.linkFilePath;
    check(project.setValue(kProject, QStringLiteral("Database Link"), link), info.path);
    // Until this save the new entries exist just in memory, so a value refused above leaves the
    // project file as it was.
    check(project.save(), info.path);
}

}  // namespace repository
