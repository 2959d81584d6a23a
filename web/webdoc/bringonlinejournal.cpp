/*
 * Keeps a bring-online recoverable through a small record file that moves from preparing to
 * replacing to finishing. The constructor first settles any earlier record, then claims a new one
 * and backs the file up, so the file may be replaced only once it has returned. The steps are
 * written through the descriptor in m_hold, which stays open for the object's life. At the end
 * either the destructor retires the record or leave() keeps it, and recover() later turns what it
 * finds into a message.
 */
#include "bringonlinejournal.h"

#include "documentcopy.h"
#include "errorids.h"
#include "lasterrortext.h"
#include "modmain.h"
#include "pathguard.h"
#include "workfolder.h"

#include "repository/model/bringonlinerecord.h"
#include "win/messagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace vlwebdoc {

namespace {

using namespace repository::bringonline;

constexpr int kWarningStyle = 48;

// QFile::copy does not promise that the data has reached the disk, so the copy is opened again and
// synced. A failed open counts as a failed sync.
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

QString BringOnlineJournal::pathFor(const QString& file) { return recordPathFor(file); }

BringOnlineJournal::BringOnlineJournal(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source,
                                       int32_t id)
    : m_file(file), m_path(pathFor(file)), m_source(source), m_id(id) {
    // Must come before the claim: a leftover record would make the link below fail with EEXIST, as
    // if another bring-online were running.
    recover(state, document, file, source, id);
    const QByteArray content = entryText(kPreparing, get(document, "VersionNumber").toString());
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
    // link() refuses an existing target where rename() would replace it, so of two processes
    // racing here one gets the record and the other EEXIST. Both names are one file, so m_hold
    // stays valid once the claim name is removed.
    const int linked = ::link(QFile::encodeName(claim).constData(), QFile::encodeName(m_path).constData());
    // Saved at once, since removing the claim may change errno.
    const int error = errno;
    QFile::remove(claim);
    if (linked != 0) {
        if (error == EEXIST)
            modMain::raiseResourceError(source, id, text(kErrBringOnlineInProgress, file));
        modMain::raiseResourceError(source, id, m_path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }
    const QString backup = backupOf(m_path);
    // A constructor that throws gets no destructor call, so the record is retired here.
    try {
        // QFile::copy fails when its target exists.
        QFile::remove(backup);  // one an ended process left after its record was gone
        if (!QFile::copy(file, backup) || !syncFile(backup))
            modMain::raiseResourceError(source, id, file);
        // Written only after the backup is synced, so a record at this step has a complete backup
        // behind it.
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
    // If this throws, m_finishing stays false.
    writeStep(kFinishing);
    m_finishing = true;
}

// On false, call leave() before the object goes, or the destructor retires the record the backup
// is needed for.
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
    Outcome outcome = Outcome::None;
    try {
        // The version is read after the revert, and only when settle() asks for it.
        outcome = settle(file, [&] {
            call(document, "Revert", false);
            return get(document, "VersionNumber").toString();
        });
    } catch (const com::Error&) {
        modMain::raiseResourceError(source, id, text(kErrRestoreFailed, backupOf(pathFor(file))));
    }
    // When settle() found something, the answer of takeSettled() is dropped, so one outcome is
    // reported.
    if (outcome == Outcome::None)
        outcome = takeSettled(file);  // settled as the model opened the document
    else
        takeSettled(file);
    if (outcome == Outcome::None)
        return QString();
    const int32_t said = outcome == Outcome::NotReplaced ? kErrJournalNotReplaced
                         : outcome == Outcome::Restored  ? kErrJournalRestored
                         : outcome == Outcome::Committed ? kErrJournalCommitted
                                                          : kErrJournalUnreadable;
    WorkFolder::removeStale(QFileInfo(file).absolutePath());  // those the ended process made beside the file
    say(state, source, text(said, file));
    return text(said, file);
}

QString BringOnlineJournal::recoverDocument(ApplicationState& state, const ObjectPtr& document, const QString& source, int32_t id) {
    // A path that confine() rejects gives the same empty text as having nothing to settle.
    const std::optional<QString> file = PathGuard::confine(get(document, "FullPath").toString());
    return file ? recover(state, document, *file, source, id) : QString();
}

}  // namespace vlwebdoc
