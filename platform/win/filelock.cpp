#include "win/filelock.h"

#include "win/fileerror_p.h"
#include "win/path.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace win {

ExclusiveFile::ExclusiveFile(const QString& path) : m_path(Path::normalize(path)) {
    if (m_path.contains(QChar(u'\0'))) {
        m_error = ERROR_INVALID_NAME;
    } else if (m_path.isEmpty()) {
        m_error = ERROR_PATH_NOT_FOUND;
    } else {
        const QByteArray native = QFile::encodeName(m_path);
        const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            m_error = fileErrorFromErrno(errno, native);
        else
            lock(fd);
    }
    setLastError(m_error);
}

ExclusiveFile::ExclusiveFile(int fd, const QString& path) : m_path(Path::normalize(path)) {
    lock(fd);
    setLastError(m_error);
}

void ExclusiveFile::lock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file, however it grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int err = errno;
        ::close(fd);
        m_error = (err == EACCES || err == EAGAIN) ? ERROR_SHARING_VIOLATION : errorFromErrno(err);
    } else {
        m_fd = fd;
        m_error = ERROR_SUCCESS;
    }
}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)),
      m_error(std::exchange(other.m_error, ERROR_INVALID_HANDLE)) {}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::exchange(other.m_error, ERROR_INVALID_HANDLE);
    }
    return *this;
}

ExclusiveFile::~ExclusiveFile() { close(); }

void ExclusiveFile::close() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);  // closing the description releases its lock
        m_fd = -1;
    }
}

bool isFileOpenElsewhere(const QString& path) {
    const ExclusiveFile probe(path);
    const LSTATUS error = probe.error();
    setLastError(error);
    return error == ERROR_SHARING_VIOLATION;
}

}  // namespace win
