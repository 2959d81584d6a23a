/*
 * Settles what an interrupted replacement left beside a document's file. settle finds the record
 * from the file's name, locks it, reads the step it had reached and chooses from that between
 * putting the backup back and leaving the file as it is; retire then clears the record and backup
 * away. The outcome goes into a map shared by the whole process and guarded by a mutex, from which
 * takeSettled hands it out once.
 */
#include "repository/model/bringonlinerecord.h"

#include "com/error.h"
#include "win/filelock.h"
#include "win/path.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUuid>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace repository::bringonline {
namespace {

const QString kPrefix = QStringLiteral(".bring-online-");
const QString kBackupSuffix = QStringLiteral(".backup");
constexpr qint64 kMostRead = 4096;
// A claim not yet locked is its maker's for this long.
constexpr int kClaimGraceSeconds = 60;

QMutex settledMutex;
QHash<QString, Outcome> settled;

// keep and takeSettled both go through this, so that different spellings of one path, such as
// "/d/x/../a.doc" and "/d/a.doc", meet at the same entry.
QString key(const QString& file) {
    return QDir::cleanPath(QFileInfo(win::Path::normalize(file)).absoluteFilePath());
}

[[noreturn]] void cannotPutBack(const QString& backup, const QString& file, const QString& why) {
    throw com::Error(com::kErrPathFileAccess, QStringLiteral("Document"),
                     QStringLiteral("The backup %1 cannot be put back over %2: %3").arg(backup, file, why));
}

// The backup copied beside the file and renamed over it while no other opener holds the file.
void putBack(const QString& backup, const QString& file) {
    if (!QFileInfo::exists(backup))
        cannotPutBack(backup, file, QStringLiteral("it is missing"));
    // The copy is made in the file's own directory, so the rename stays within one file system and
    // replaces the file in a single step. The random part of the name keeps two attempts apart.
    const QString copy = QFileInfo(file).absolutePath() + QStringLiteral("/.") + QFileInfo(file).fileName() + u'.' +
                         QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::copy(backup, copy)) {
        QFile::remove(copy);
        cannotPutBack(backup, file, QStringLiteral("it cannot be copied"));
    }
    // QFile::copy carries the permissions over, so a read-only backup would otherwise leave a
    // read-only document in place.
    QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::WriteOwner);
    win::ExclusiveFile held;
    // A file that is gone has no opener to shut out. Otherwise held keeps its lock until the
    // function ends, past the rename.
    if (QFileInfo::exists(file)) {
        held = win::ExclusiveFile(file);
        if (!held) {
            QFile::remove(copy);
            cannotPutBack(backup, file, QStringLiteral("another opener holds the file"));
        }
    }
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(copy);
        cannotPutBack(backup, file, QStringLiteral("the file cannot be replaced"));
    }
}

Outcome keep(const QString& file, Outcome outcome) {
    const QMutexLocker lock(&settledMutex);
    settled.insert(key(file), outcome);
    return outcome;
}

}  // namespace

QString recordPathFor(const QString& file) {
    const QFileInfo info(win::Path::normalize(file));
    const QByteArray hash = QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex();
    return info.absolutePath() + u'/' + kPrefix + QString::fromLatin1(hash);
}

QString backupOf(const QString& record) { return record + kBackupSuffix; }

QByteArray entryText(const char* step, const QString& version) {
    return QByteArray(step) + '\n' + version.toUtf8().toPercentEncoding() + '\n';
}

std::optional<Entry> readEntry(int descriptor) {
    QFile in;
    // The descriptor is the caller's and carries its lock, so QFile must not close it. The seek is
    // needed because its position may have moved.
    if (!in.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !in.seek(0))
        return std::nullopt;
    const QList<QByteArray> lines = in.read(kMostRead).split('\n');
    // "replacing\n1.2\n" splits into "replacing", "1.2" and an empty part. Percent-encoding in
    // entryText keeps a line break inside a version from adding a line.
    if (lines.size() < 2 || lines[0].size() != kStepLength)
        return std::nullopt;
    return Entry{lines[0], QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1]))};
}

bool writeStepAt(int descriptor, const char* step) {
    // Every step is nine bytes long, so writing at offset 0 leaves the line break and the version
    // after it intact. The sync makes the step durable before the caller goes on.
    return ::pwrite(descriptor, step, kStepLength, 0) == kStepLength && ::fdatasync(descriptor) == 0;
}

bool sameFile(int descriptor, const QString& path) {
    struct stat held {}, named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void retire(int descriptor, const QString& record) {
    if (descriptor >= 0 && writeStepAt(descriptor, kCompleted)) {
        QFile::remove(backupOf(record));
        QFile::remove(record);
    } else {
        // The record still names an unfinished step, so it goes first: left without its backup, it
        // could make a later settle fail in putBack.
        QFile::remove(record);
        QFile::remove(backupOf(record));
    }
}

void removeStaleClaims(const QString& record) {
    const QFileInfo info(record);
    const QDateTime madeBefore = QDateTime::currentDateTimeUtc().addSecs(-kClaimGraceSeconds);
    for (const QFileInfo& claim : QDir(info.absolutePath()).entryInfoList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        // The pattern also matches the record's backup, which must survive until the record is
        // settled.
        if (claim.fileName().endsWith(kBackupSuffix) || claim.lastModified().toUTC() >= madeBefore)
            continue;
        if (win::ExclusiveFile(claim.filePath()).isOpen())
            QFile::remove(claim.filePath());
    }
}

Outcome settle(const QString& file, const std::function<QString()>& currentVersion) {
    const QString record = recordPathFor(file);
    if (!QFileInfo::exists(record))
        return Outcome::None;
    removeStaleClaims(record);
    const win::ExclusiveFile hold(record);
    if (!hold || !sameFile(hold.descriptor(), record))
        return Outcome::None;  // a bring-online in progress, or one that just ended
    const std::optional<Entry> entry = readEntry(hold.descriptor());
    if (entry && entry->step == kCompleted) {
        retire(hold.descriptor(), record);
        return Outcome::None;
    }
    // Stays Unreadable for a record that cannot be parsed and for an unknown step. In the
    // finishing step the version decides: with "1.4" recorded, rows still at "1.4" mean Restored
    // and rows at "1.5" mean Committed.
    Outcome outcome = Outcome::Unreadable;
    if (entry && entry->step == kPreparing)
        outcome = Outcome::NotReplaced;
    else if (entry && entry->step == kReplacing)
        outcome = Outcome::Restored;
    else if (entry && entry->step == kFinishing)
        outcome = currentVersion() == entry->version ? Outcome::Restored : Outcome::Committed;
    // putBack raises on failure, before retire and keep run, so the record and backup remain for
    // another attempt.
    if (outcome == Outcome::Restored)
        putBack(backupOf(record), QFileInfo(win::Path::normalize(file)).absoluteFilePath());
    retire(hold.descriptor(), record);
    return keep(file, outcome);
}

Outcome takeSettled(const QString& file) {
    const QMutexLocker lock(&settledMutex);
    // take removes the entry and gives a value-initialized Outcome when there is none, so None has
    // to stay the enumerator with value zero.
    return settled.take(key(file));
}

}  // namespace repository::bringonline
