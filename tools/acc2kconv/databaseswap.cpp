#include "databaseswap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace acc2kconv::databaseswap {
namespace {

const QString kConverting = u".converting-"_s;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool sameFile(const QString& a, const QString& b) {
    struct stat x {}, y {};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0
           && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

QString convertingPath(const QString& mdb) { return mdb + kConverting + QString::number(QCoreApplication::applicationPid()); }

void removeLeftovers(const QString& mdb, const QString& tac) {
    const QFileInfo database(mdb);
    QDir folder = database.dir();
    for (const QString& name : folder.entryList({database.fileName() + kConverting + u'*'}, QDir::Files | QDir::System))
        QFile::remove(folder.filePath(name));
    if (QFileInfo(tac).isFile() && sameFile(mdb, tac))
        QFile::remove(tac);
    else if (!QFileInfo::exists(mdb) && QFileInfo(tac).isFile())
        QFile::rename(tac, mdb);  // renamed before a converter that never wrote the new one
}

QString settle(const QString& database) {
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(database);
    QString reason;
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
        reason = QString::fromUtf8(sqlite3_errmsg(db));
    if (sqlite3_close(db) != SQLITE_OK && reason.isEmpty())
        reason = QString::fromUtf8(sqlite3_errmsg(db));
    return reason;
}

Stamp stampOf(const QString& path) {
    constexpr qint64 kNsPerSecond = 1'000'000'000;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}

QString keepAs(const QString& mdb, const QString& tac) {
    if (::link(QFile::encodeName(mdb).constData(), QFile::encodeName(tac).constData()) != 0)
        return systemError();
    return {};
}

QString replace(const QString& converted, const QString& mdb) {
    if (::rename(QFile::encodeName(converted).constData(), QFile::encodeName(mdb).constData()) != 0)
        return systemError();
    return {};
}

}  // namespace acc2kconv::databaseswap
