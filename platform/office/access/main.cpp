// MSACCESS.EXE: the desktop database converter. Arguments:
//   /wrkgrp <workgroup file> <source database> /convert <target database> /user <name> /pwd <password>
// The account must match a verifier in the workgroup file's [Accounts] section. The source (a
// project's SQLite file) is copied to the target with VACUUM INTO, beside it first and then
// renamed, so the target is either whole or absent. Exit 0, 1 with the reason on standard error,
// or 2 with the usage for a command line it cannot use; -h or --help prints the usage.
#include "repository/model/passwordform.h"
#include "win/commandline.h"
#include "win/profilefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFailed = 1;

constexpr char kUsage[] =
    "usage: MSACCESS.EXE /wrkgrp <workgroup file> <database> /convert <new database> /user <name> /pwd <password>\n"
    "       MSACCESS.EXE -h, --help\n"
    "Converts a desktop database to the current format, as the account of the workgroup file.\n";

struct Request {
    QString workgroup;
    QString source;
    QString target;
    QString user;
    QString password;
};

int fail(const QString& reason) {
    std::fputs(qPrintable(reason + u'\n'), stderr);
    return kFailed;
}

std::optional<Request> parse(const QStringList& args) {
    if (args.size() != 9 || args[0].compare(u"/wrkgrp", Qt::CaseInsensitive) != 0
        || args[3].compare(u"/convert", Qt::CaseInsensitive) != 0 || args[5].compare(u"/user", Qt::CaseInsensitive) != 0
        || args[7].compare(u"/pwd", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return Request{args[1], args[2], args[4], args[6], args[8]};
}

bool isSqliteFile(const QString& path) {
    static constexpr char kHeader[] = "SQLite format 3";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sizeof kHeader) == QByteArray(kHeader, sizeof kHeader);
}

QString copyDatabase(const QString& source, const QString& target) {
    sqlite3* db = nullptr;
    const QByteArray sourceName = QFile::encodeName(source);
    // Opened for writing though only read: as the last connection its close lets the log files go,
    // which a read-only connection leaves beside the database.
    if (sqlite3_open_v2(sourceName.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return reason;
    }
    sqlite3_stmt* statement = nullptr;
    QString reason;
    const QByteArray targetName = QFile::encodeName(target);
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr) != SQLITE_OK
        || sqlite3_bind_text(statement, 1, targetName.constData(), int(targetName.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_step(statement) != SQLITE_DONE)
        reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return reason;
}

int run(const QStringList& args) {
    const auto request = parse(args);
    if (!request)
        return win::commandline::refuse("MSACCESS.EXE", QString(), kUsage);
    const win::ProfileFile workgroup = win::ProfileFile::load(request->workgroup);
    const QString verifier = workgroup.value(u"Accounts"_s, request->user, QString());
    if (verifier.isEmpty() || !repository::verifyStoredPassword(verifier, request->password))
        return fail(u"Not a valid account name or password."_s);
    if (!QFileInfo(request->source).isFile())
        return fail(u"The database "_s + request->source + u" could not be found."_s);
    if (!isSqliteFile(request->source))
        return fail(u"The database "_s + request->source + u" is not in a format this converter reads."_s);
    if (QFileInfo::exists(request->target))
        return fail(u"The database "_s + request->target + u" already exists."_s);
    const QString partial = request->target + u".partial"_s;
    QFile::remove(partial);
    if (const QString reason = copyDatabase(request->source, partial); !reason.isEmpty()) {
        QFile::remove(partial);
        return fail(u"The database could not be converted: "_s + reason);
    }
    if (!QFile::rename(partial, request->target)) {
        QFile::remove(partial);
        return fail(u"The converted database could not be written to "_s + request->target);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    const QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return run(args);
}
