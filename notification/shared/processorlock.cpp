#include "notification/shared/processorlock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace notification {

namespace {

constexpr mode_t kLockFileMode = 0644;

}  // namespace

QString processorLockPath(const QString& emailFile) {
    return emailFile + QStringLiteral(".lck");
}

ProcessorLock::ProcessorLock(const QString& emailFile) {
    const QString path = processorLockPath(emailFile);
    // Made or opened at its own name: a link or anything but a regular file there is not used.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kLockFileMode);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_file = win::ExclusiveFile(fd, path);
    m_heldElsewhere = m_file.error() == win::ERROR_SHARING_VIOLATION;
}

bool processorRunning(const QString& emailFile) {
    return win::isFileOpenElsewhere(processorLockPath(emailFile));
}

}  // namespace notification
