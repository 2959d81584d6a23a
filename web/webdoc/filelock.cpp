/*
 * Takes an exclusive hold on one file for as long as the object lives. createLock first lets go of
 * an earlier file, then confines the path and opens it; both ways of failing set the handle to -1
 * and raise kErrFileLock.
 */
#include "filelock.h"

#include "errorids.h"
#include "lasterrortext.h"
#include "modmain.h"
#include "pathguard.h"

#include "win/errors.h"

namespace vlwebdoc {

FileLock::FileLock() { modMain::Main(); }

FileLock::~FileLock() { releaseLock(); }

void FileLock::createLock(const QString& sPath) {
    static const QString kSource = QStringLiteral("VlWebDoc.FileLock.CreateLock");
    releaseLock();
    const std::optional<QString> path = PathGuard::confine(sPath);
    if (!path) {
        m_lFileHandle = -1;
        modMain::raiseResourceError(kSource, kErrFileLock, PathGuard::refusal(sPath));
    }
    m_file = win::ExclusiveFile(*path);
    // The reason is fetched before the branch; 0 stands for no error when the file did open.
    const QString reason = modGetLastError::getLastErrorText(m_file.isOpen() ? 0 : m_file.error());
    if (!m_file.isOpen()) {
        m_lFileHandle = -1;
        modMain::raiseResourceError(kSource, kErrFileLock, reason);
    }
    m_lFileHandle = m_file.descriptor();
}

void FileLock::releaseLock() noexcept {
    if (m_lFileHandle > 0)
        m_file.close();
}

const com::DispatchTable& FileLock::dispatchTable() {
    static const auto table = com::DispatchTable::of<FileLock>(QStringLiteral("FileLock")).method("CreateLock", &FileLock::createLock);
    return table;
}

}  // namespace vlwebdoc
