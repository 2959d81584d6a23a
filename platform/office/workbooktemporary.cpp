/*
 * Makes a uniquely named file next to a target path and takes its lock, trying again when the file
 * is gone before the lock is held. The same identity check serves the cleanup, which deletes a
 * leftover only after locking it. On failure no lock is held and the error text says why.
 */
#include "office/workbooktemporary.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace office {

namespace {

const QString kPrefix = QStringLiteral(".~");
const QString kUniqueSuffix = QStringLiteral(".XXXXXX");
const QString kUniquePattern = QStringLiteral(".??????");
// A file another writer removed between its making and its locking is made again.
constexpr int kAttempts = 8;

QString templateFor(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().filePath(kPrefix + info.fileName() + kUniqueSuffix);
}

// Whether `lock` holds the file that is now at `path` (and not one removed since).
bool holdsFileAt(const win::ExclusiveFile& lock, const QString& path) {
    // The inode behind the descriptor is compared with the one now under the path, since a removed
    // file can still be open and locked while its name is free or belongs to another file.
    struct stat held {};
    struct stat named {};
    return ::fstat(lock.descriptor(), &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

WorkbookTemporary::WorkbookTemporary(const QString& target) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_file = std::make_unique<QTemporaryFile>(templateFor(target));
        if (!m_file->open()) {
            m_error = m_file->errorString();
            return;
        }
        m_file->close();
        m_lock = win::ExclusiveFile(m_file->fileName());
        if (m_lock && holdsFileAt(m_lock, m_file->fileName()))
            return;
        m_lock.close();
    }
    m_error = QStringLiteral("the file to build it in cannot be held.");
}

void WorkbookTemporary::removeStale(const QString& target) {
    const QFileInfo info(target);
    const QFileInfoList found = info.absoluteDir().entryInfoList({kPrefix + info.fileName() + kUniquePattern},
                                                                 QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : found) {
        const win::ExclusiveFile probe(file.filePath());
        // Getting the lock shows that no writer holds the file, so it can go.
        if (probe && holdsFileAt(probe, file.filePath()))
            QFile::remove(file.filePath());
    }
}

}  // namespace office
