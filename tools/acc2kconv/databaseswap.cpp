/*
 * Puts a converted database in the place of the old one by a hard link and a rename, and takes
 * back what a stopped swap left. A conversion calls beginSwap, keepAs, replace and then endSwap;
 * the state between these steps lives on disk, as file names and inode numbers, so that a later
 * process can read it. removeLeftovers compares those numbers to tell a half-done swap from a
 * finished one. settle and stampOf serve the time before the swap, to fold the log in and to
 * notice a write.
 */
#include "databaseswap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace acc2kconv::databaseswap {
namespace {

const QString kConverting = u".converting-"_s;
const QString kSwapping = u".swapping"_s;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool sameFile(const QString& a, const QString& b) {
    struct stat x {}, y {};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0
           && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Answers 0 when stat fails, so two results may be compared only after 0 is ruled out.
quint64 inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// The old database's identity a swap's mark names, or 0.
quint64 markedInode(const QString& mdb) {
    QFile mark(mdb + kSwapping);
    if (!mark.open(QIODevice::ReadOnly))
        return 0;
    return mark.readAll().trimmed().toULongLong();
}

}  // namespace

QString beginSwap(const QString& mdb) {
    // QSaveFile renames a temporary file into place on commit, so a kill does not leave half a
    // number as the mark.
    QSaveFile mark(mdb + kSwapping);
    if (!mark.open(QIODevice::WriteOnly) || mark.write(QByteArray::number(inodeOf(mdb))) < 0 || !mark.commit())
        return mark.errorString();
    return {};
}

void endSwap(const QString& mdb) { QFile::remove(mdb + kSwapping); }

QString convertingPath(const QString& mdb) { return mdb + kConverting + QString::number(QCoreApplication::applicationPid()); }

Leftover removeLeftovers(const QString& mdb, const QString& tac) {
    const QFileInfo database(mdb);
    QDir folder = database.dir();
    for (const QString& name : folder.entryList({database.fileName() + kConverting + u'*'}, QDir::Files | QDir::System))
        QFile::remove(folder.filePath(name));
    if (QFileInfo(tac).isFile() && sameFile(mdb, tac))
        QFile::remove(tac);
    else if (!QFileInfo::exists(mdb) && QFileInfo(tac).isFile())
        QFile::rename(tac, mdb);  // renamed before a converter that never wrote the new one
    // A tac removed just above has inode 0, and the test of old against 0 keeps a missing mark
    // from matching it. With 41 in the mark, tac at inode 41 and mdb at inode 57, the answer is
    // Finished.
    const quint64 old = markedInode(mdb);
    const bool finished = old != 0 && inodeOf(tac) == old && QFileInfo(mdb).isFile() && inodeOf(mdb) != old;
    endSwap(mdb);
    return finished ? Leftover::Finished : Leftover::None;
}

QString settle(const QString& database) {
    // Without a log there is nothing to fold, and an open would make one.
    if (!QFileInfo::exists(database + u"-wal"_s) && !QFileInfo::exists(database + u"-shm"_s))
        return {};
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(database);
    QString reason;
    // A failed open can still hand back a handle, which holds the error text and needs the close
    // below.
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
    // A time of 5 s and 20 ns becomes 5000000020. The size of -1 given for a failed stat matches
    // no existing file.
    return {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}

QString keepAs(const QString& mdb, const QString& tac) {
    // link fails when tac already exists, so a database kept earlier is not overwritten.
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
