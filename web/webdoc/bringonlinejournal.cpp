#include "bringonlinejournal.h"

#include "documentcopy.h"
#include "errorids.h"
#include "lasterrortext.h"
#include "modmain.h"
#include "pathguard.h"
#include "workfolder.h"

#include "win/messagelog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace vlwebdoc {

namespace {

const QString kPrefix = QStringLiteral(".bring-online-");
const QString kBackupSuffix = QStringLiteral(".backup");
// Every step is written over the first line in place: one write of the same length.
constexpr qsizetype kStepLength = 9;
constexpr char kPreparing[] = "preparing";
constexpr char kReplacing[] = "replacing";
constexpr char kFinishing[] = "finishing";
// The file is settled; what is left of the record is only to be removed.
constexpr char kCompleted[] = "completed";
constexpr qint64 kMostRead = 4096;
constexpr int kWarningStyle = 48;
// A claim not yet locked is its maker's for this long.
constexpr int kClaimGraceSeconds = 60;

struct Entry {
    QByteArray step;
    QString version;
};

QString backupOf(const QString& journal) { return journal + kBackupSuffix; }

bool sameFile(int descriptor, const QString& path) {
    struct stat held {}, named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

std::optional<Entry> readEntry(int descriptor) {
    QFile in;
    if (!in.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !in.seek(0))
        return std::nullopt;
    const QList<QByteArray> lines = in.read(kMostRead).split('\n');
    if (lines.size() < 2 || lines[0].size() != kStepLength)
        return std::nullopt;
    return Entry{lines[0], QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1]))};
}

// Claims that their makers never locked (a process killed at once) go after a while.
void removeStaleClaims(const QString& journal) {
    const QFileInfo info(journal);
    const QDateTime madeBefore = QDateTime::currentDateTimeUtc().addSecs(-kClaimGraceSeconds);
    for (const QFileInfo& claim : QDir(info.absolutePath()).entryInfoList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (claim.fileName().endsWith(kBackupSuffix) || claim.lastModified().toUTC() >= madeBefore)
            continue;
        if (win::ExclusiveFile(claim.filePath()).isOpen())
            QFile::remove(claim.filePath());
    }
}

bool writeStepAt(int descriptor, const char* step) {
    return ::pwrite(descriptor, step, kStepLength, 0) == kStepLength && ::fdatasync(descriptor) == 0;
}

// Removes a record and its backup once the file is settled. Marked completed
// first, so a process ended between the two removals leaves a record the next
// open removes, never a backup without one; unmarked, the record goes first
// (a backup without one is never put back).
void retire(int descriptor, const QString& journal) {
    if (descriptor >= 0 && writeStepAt(descriptor, kCompleted)) {
        QFile::remove(backupOf(journal));
        QFile::remove(journal);
    } else {
        QFile::remove(journal);
        QFile::remove(backupOf(journal));
    }
}

bool syncFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
}

void say(const ApplicationState& state, const QString& source, const QString& text) {
    state.writeTrace(text);
    win::logMessageBox(source, text, kWarningStyle);
}

QString text(int32_t id, const QString& file) { return modMain::getResourceString(id) + QStringLiteral(": ") + file; }

}  // namespace

QString BringOnlineJournal::pathFor(const QString& file) {
    const QFileInfo info(file);
    const QByteArray hash = QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex();
    return info.absolutePath() + u'/' + kPrefix + QString::fromLatin1(hash);
}

BringOnlineJournal::BringOnlineJournal(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source,
                                       int32_t id)
    : m_file(file), m_path(pathFor(file)), m_source(source), m_id(id) {
    recover(state, document, file, source, id);
    const QByteArray content =
        QByteArray(kPreparing) + '\n' + get(document, "VersionNumber").toString().toUtf8().toPercentEncoding() + '\n';
    // Locked under a name of its own first, so the record is never seen unheld.
    const QString claim = m_path + u'.' + QUuid::createUuid().toString(QUuid::Id128);
    QFile out(claim);
    if (!out.open(QIODevice::NewOnly) || out.write(content) != content.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        QFile::remove(claim);
        modMain::raiseResourceError(source, id, claim + QStringLiteral(": ") + out.errorString());
    }
    out.close();
    m_hold = win::ExclusiveFile(claim);
    if (!m_hold) {
        QFile::remove(claim);
        modMain::raiseResourceError(source, id, claim + QStringLiteral(": ") + modGetLastError::getLastErrorText(m_hold.error()));
    }
    const int linked = ::link(QFile::encodeName(claim).constData(), QFile::encodeName(m_path).constData());
    const int error = errno;
    QFile::remove(claim);
    if (linked != 0) {
        if (error == EEXIST)
            modMain::raiseResourceError(source, id, text(kErrBringOnlineInProgress, file));
        modMain::raiseResourceError(source, id, m_path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }
    const QString backup = backupOf(m_path);
    try {
        QFile::remove(backup);  // one an ended process left after its record was gone
        if (!QFile::copy(file, backup) || !syncFile(backup))
            modMain::raiseResourceError(source, id, file);
        writeStep(kReplacing);
    } catch (...) {
        retire(m_hold.descriptor(), m_path);
        throw;
    }
}

BringOnlineJournal::~BringOnlineJournal() {
    if (m_left)
        return;
    retire(m_hold.descriptor(), m_path);
}

void BringOnlineJournal::writeStep(const char* step) {
    if (!writeStepAt(m_hold.descriptor(), step))
        modMain::raiseResourceError(m_source, m_id, m_path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

void BringOnlineJournal::finishing() {
    writeStep(kFinishing);
    m_finishing = true;
}

bool BringOnlineJournal::restore() noexcept {
    try {
        DocumentCopy::copyFile(backupOf(m_path), m_file, m_source, m_id);
        return true;
    } catch (...) {
        return false;
    }
}

void BringOnlineJournal::leave() noexcept {
    m_left = true;
    m_hold.close();
}

QString BringOnlineJournal::recover(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source, int32_t id) {
    const QString journal = pathFor(file);
    removeStaleClaims(journal);
    if (!QFileInfo::exists(journal))
        return QString();
    const win::ExclusiveFile hold(journal);
    if (!hold || !sameFile(hold.descriptor(), journal))
        return QString();  // a bring-online in progress, or one that just ended
    const std::optional<Entry> entry = readEntry(hold.descriptor());
    const QString backup = backupOf(journal);
    bool putBack = false;
    QString said;
    if (entry && entry->step == kCompleted) {
        retire(hold.descriptor(), journal);
        return QString();
    }
    if (!entry || (entry->step != kPreparing && entry->step != kReplacing && entry->step != kFinishing)) {
        said = text(kErrJournalUnreadable, file);
    } else if (entry->step == kPreparing) {
        said = text(kErrJournalNotReplaced, file);
    } else if (entry->step == kReplacing) {
        putBack = true;
    } else {
        call(document, "Revert", false);
        putBack = get(document, "VersionNumber").toString() == entry->version;
        if (!putBack)
            said = text(kErrJournalCommitted, file);
    }
    if (putBack) {
        if (!QFileInfo::exists(backup))
            modMain::raiseResourceError(source, id, text(kErrRestoreFailed, backup));
        DocumentCopy::copyFile(backup, file, source, id);
        said = text(kErrJournalRestored, file);
    }
    retire(hold.descriptor(), journal);
    WorkFolder::removeStale(QFileInfo(file).absolutePath());  // those the ended process made beside the file
    say(state, source, said);
    return said;
}

QString BringOnlineJournal::recoverDocument(ApplicationState& state, const ObjectPtr& document, const QString& source, int32_t id) {
    const std::optional<QString> file = PathGuard::confine(get(document, "FullPath").toString());
    return file ? recover(state, document, *file, source, id) : QString();
}

}  // namespace vlwebdoc
