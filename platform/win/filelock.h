#pragma once

// Opening a file for exclusive use, as CreateFile with share mode 0 and
// OPEN_EXISTING for reading and writing: the file is opened read-write and an
// open-file-description write lock (F_OFD_SETLK) is taken on all of it while
// the ExclusiveFile lives. A second ExclusiveFile of the same file, in this
// or another process, fails with ERROR_SHARING_VIOLATION (32). The lock is
// advisory: openers that do not ask for it (a plain QFile) are not stopped.
// Other failures carry the errno mapping of fileErrorFromErrno (a missing
// file 2, a missing folder or ENOTDIR 3, EACCES 5, ...); a name with a NUL is
// ERROR_INVALID_NAME (123).

#include "win/errors.h"

#include <QString>

namespace win {

class ExclusiveFile {
public:
    ExclusiveFile() = default;
    // Opens `path` ("\" or "/"); on failure an object that is not open, with
    // the code in error() and in getLastError().
    explicit ExclusiveFile(const QString& path);
    // Takes over `fd`, open for writing on the file `path` names, and locks it; on failure the
    // descriptor is closed.
    ExclusiveFile(int fd, const QString& path);
    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    ~ExclusiveFile();

    bool isOpen() const { return m_fd >= 0; }
    explicit operator bool() const { return isOpen(); }
    LSTATUS error() const { return m_error; }
    // The descriptor while open (owned by this object), else -1.
    int descriptor() const { return m_fd; }
    const QString& path() const { return m_path; }
    // Releases the lock and closes the file.
    void close() noexcept;

private:
    void lock(int fd);

    QString m_path;
    int m_fd = -1;
    LSTATUS m_error = ERROR_INVALID_HANDLE;
};

// Whether another opener holds `path` exclusively: true when an exclusive
// open fails with ERROR_SHARING_VIOLATION. Other failures (a missing file)
// are false, with the code in getLastError().
bool isFileOpenElsewhere(const QString& path);

}  // namespace win
