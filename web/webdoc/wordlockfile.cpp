/*
 * Marks a folder as locked for Word by the presence of one file, so the state is shared by
 * whatever looks at that folder and survives the process. Both operations pass their path through
 * PathGuard before touching the disk, and report failures as false plus a trace on the given
 * state.
 */
#include "wordlockfile.h"

#include "errorids.h"
#include "modmain.h"
#include "pathguard.h"

#include "win/fileattributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vlwebdoc {

QString WordLockFile::lockPath(const QString& folder) {
    const QString f = PathGuard::separators(folder);
    return f + (f.endsWith(u'/') ? QString() : QStringLiteral("/")) + QStringLiteral("word.tmp");
}

bool WordLockFile::lock(const ApplicationState& state, const QString& folder) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.LockWord");
    const std::optional<QString> confined = PathGuard::confine(folder);
    // The detail differs by cause: a folder that passes confine() but is not a directory is named
    // itself, while a refused one gets PathGuard's refusal text.
    if (!confined || !QFileInfo(*confined).isDir()) {
        const QString detail = confined ? folder : PathGuard::refusal(folder);
        state.traceFailure(kSource, modMain::getResourceString(kErrLockFolderMissing) + QStringLiteral("\r\n<br>") + detail);
        return false;
    }
    const QString path = lockPath(*confined);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // EEXIST means that the folder is already locked, an ordinary answer, so it gives false
        // without a trace.
        if (errno != EEXIST)
            state.traceFailure(kSource, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    ::close(fd);
    return true;
}

bool WordLockFile::unlock(const ApplicationState& state, const QString& folder) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.UnLockWord");
    const std::optional<QString> confined = PathGuard::confine(lockPath(folder));
    if (!confined) {
        state.traceFailure(kSource, PathGuard::refusal(folder));
        return false;
    }
    const QFileInfo info(*confined);
    // Unlocking a folder that has no lock file succeeds, so a repeated unlock is harmless.
    if (!info.exists())
        return true;
    // A read-only lock file is not forced.
    const win::DWORD attributes = win::getFileAttributes(*confined);
    // Checked explicitly because on Unix removing a file depends on the permissions of its
    // directory, not on its own.
    if (attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY)) {
        state.traceFailure(kSource, QStringLiteral("Access is denied."));
        return false;
    }
    if (!QFile::remove(*confined)) {
        state.traceFailure(kSource, QStringLiteral("The lock file %1 could not be removed.").arg(*confined));
        return false;
    }
    return true;
}

}  // namespace vlwebdoc
