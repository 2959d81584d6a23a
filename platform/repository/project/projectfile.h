#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>

#include <cstdint>

namespace win {
class ProfileFile;
}

namespace repository {

// Error number of a project that cannot be opened (a missing or unreadable project file, a
// database that cannot be reached, a project the database does not hold).
inline constexpr int32_t kProjectCannotBeOpened = int32_t(0x80042CFC);

// A project file (".vls", profile format) and the database link file (".vll") it names:
//
//   <name>.vls   [Project]          Name, Key, GUID, Prefix, Owner Key, Database Link=<name>.vll
//   <name>.vll   [ODBC]             Driver=QSQLITE|QPSQL, Database, Server (host[:port]), DBALIAS,
//                                   Timeout (PostgreSQL: seconds a call waits for the server, default 30)
//                [Database Account] Schema, UID, PassFile, Service
//
// Driver "Microsoft Access Driver (*.mdb)" names a desktop database (Database or DBQ): it opens
// when that file is a SQLite project database; a Jet file is refused.
// A SQLite database is a file (its absolute path in Database; a relative one counts from the
// link file's folder). A PostgreSQL password is never written to either file: PassFile names a
// pgpass file, Service an entry of the PostgreSQL service file, or libpq's environment supplies
// it. A PWD value found in a link file is not used.
struct ProjectFileInfo {
    QString path;          // the .vls file
    QString name;
    int32_t key = 0;
    QString guid;
    QString prefix;
    int32_t ownerKey = 0;
    QString linkFilePath;  // the .vll file
    ConnectionSettings database;
};

// Reads both files. Throws DbError kProjectCannotBeOpened naming the file and what is wrong.
ProjectFileInfo readProjectFile(const QString& projectFilePath);
ConnectionSettings readLinkFile(const QString& linkFilePath);
// The connection of a link file read already (a relative path counts from its folder).
ConnectionSettings linkFileSettings(const win::ProfileFile& linkFile);

// The link file a project file names (its "Database Link", else "<project base>.vll"), as an
// absolute path; the link file need not exist. Throws DbError kProjectCannotBeOpened when the
// project file cannot be read.
QString linkFilePathOf(const QString& projectFilePath);

// A path a project's files or records name (either separator): a relative one counts from
// `baseFolder`, the folder of the file that names it or of the project whose database holds it;
// an absolute one stays as it is, and "" stays "".
QString resolvedPath(const QString& path, const QString& baseFolder);

// Whether `path` is a readable project file with a [Project] section.
bool isProjectFile(const QString& path);

// Sets a link file's connection entries ([ODBC] and [Database Account]) to `database` in the
// object, without saving; a PWD entry goes. Throws DbError Unspecified for a value it refuses.
void setLinkFileValues(win::ProfileFile& linkFile, const ConnectionSettings& database);

// Writes (creates or updates) both files; the link file is <project file base>.vll unless
// info.linkFilePath names another. Throws DbError Unspecified when a file cannot be written.
void writeProjectFiles(ProjectFileInfo& info);

}  // namespace repository
