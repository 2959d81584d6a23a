/*
 * Appends to files, replaces them and judges settings files, reaching each through an open
 * descriptor of its folder. Folder opens that directory and examines the entry by name relative to
 * it, so the path is not walked again between a check and its use. An append checks the entry
 * before opening and again on the opened descriptor; a replacement checks it, fills a new file in
 * the same folder and renames that over the name. Failures come back as false with a reason in
 * `error`.
 */
#include "win/safefile.h"

#include "win/path.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace win {

namespace {

constexpr int kTemporaryNameAttempts = 16;

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The folder that holds a path, open while it lives, so that the file is reached from it
// alone and the folder's checks hold for what is reached.
class Folder {
public:
    Folder(const QString& path, QString& error) {
        const QFileInfo info(Path::normalize(path));
        m_name = QFile::encodeName(info.fileName());
        m_path = info.absoluteFilePath();
        // These names would mean the folder itself or its parent, not an entry in it.
        if (m_name.isEmpty() || m_name == "." || m_name == "..") {
            error = QStringLiteral("%1 names no file").arg(path);
            return;
        }
        m_fd = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The status is taken from the open descriptor, so owner and mode belong to the very
        // folder that later calls use. On failure m_fd ends as -1, and callers must test the
        // object before using it.
        if (m_fd < 0 || ::fstat(m_fd, &m_stat) != 0) {
            error = QStringLiteral("%1 cannot be reached: its folder %2 does not open (%3)")
                        .arg(m_path, info.absolutePath(), systemReason(errno));
            close();
        }
    }
    ~Folder() { close(); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    explicit operator bool() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const char* name() const { return m_name.constData(); }
    const QString& path() const { return m_path; }
    bool writableByOthers() const { return win::writableByOthers(m_stat.st_uid, m_stat.st_mode); }

    // Whether an entry of this folder may be written into: a regular file and, where others
    // can write the folder, one of the running user's with no other name. A replacement only
    // needs the regular file: the rename puts a new file of ours at the name and leaves what
    // was there (and its other names) untouched.
    bool acceptsEntry(const struct stat& entry, QString& error, bool replaced = false) const {
        // Links and non-regular files are turned down before `replaced` is looked at, so a
        // replacement refuses them as well. The owner and link count matter only in a folder
        // others can write: a file with two names passes in a root-owned 0755 folder but not in a
        // 0777 one.
        if (S_ISLNK(entry.st_mode))
            error = QStringLiteral("%1 is a symbolic link").arg(m_path);
        else if (!S_ISREG(entry.st_mode))
            error = QStringLiteral("%1 is not a regular file").arg(m_path);
        else if (replaced)
            return true;
        else if (writableByOthers() && entry.st_uid != ::geteuid())
            error = QStringLiteral("%1 belongs to another account and lies in a folder others can write").arg(m_path);
        else if (writableByOthers() && entry.st_nlink > 1)
            error = QStringLiteral("%1 has other names (hard links) and lies in a folder others can write").arg(m_path);
        else
            return true;
        return false;
    }

    // The entry's status without following a link; false with the reason when it exists and
    // cannot be written, `exists` false when there is none.
    bool checkEntry(bool& exists, QString& error, bool replaced = false) const {
        struct stat entry {};
        // ENOENT is a normal answer: the call returns true with `exists` false, and the caller may
        // create the file.
        exists = ::fstatat(m_fd, name(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT) {
            error = QStringLiteral("%1 cannot be examined (%2)").arg(m_path, systemReason(errno));
            return false;
        }
        return !exists || acceptsEntry(entry, error, replaced);
    }

private:
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QByteArray m_name;
    QString m_path;
    int m_fd = -1;
    struct stat m_stat {};
};

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor to the caller, who must close it; the destructor then has nothing to
    // do.
    int release() { return std::exchange(m_fd, -1); }
    // Closes now; false when the close reports a failed write.
    bool close() {
        // The member is cleared before closing, so the destructor does not close the same number
        // again, even after a failed close.
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A write may take only part of the bytes: if 6 of 10 are taken, the next call starts at offset 6
// and asks for 4. An interrupted call is repeated; empty input succeeds without writing.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// For "app.ini" this gives ".app.ini.", a random hexadecimal number and ".tmp".
QByteArray temporaryName(const char* name) {
    return QByteArray(".") + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
}

}  // namespace

bool writableByOthers(uid_t owner, mode_t mode) {
    // A foreign owner counts whatever the mode, since an owner can grant itself write permission.
    // For the running user's own file, 0644 gives false and 0664 gives true through the group bit.
    return (owner != 0 && owner != ::geteuid()) || (mode & (S_IWGRP | S_IWOTH)) != 0;
}

AppendFile::~AppendFile() { close(); }

void AppendFile::close() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

bool AppendFile::open(const QString& path, QString& error, mode_t mode) {
    // An earlier file is closed first, so after a failed open no append can land in it.
    close();
    m_path = path;
    m_openError.clear();
    const Folder folder(path, error);
    bool exists = false;
    if (folder && folder.checkEntry(exists, error)) {
        // O_APPEND puts each write at the current end, even when other processes append.
        // O_NONBLOCK keeps the open from waiting if the name has become a FIFO since checkEntry.
        // The process's mask applies to `mode`, which has no effect on an existing file.
        Descriptor file(::openat(folder.fd(), folder.name(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
        struct stat opened {};
        if (file.get() < 0) {
            // O_NOFOLLOW makes the open fail with ELOOP when the name itself is a link.
            error = errno == ELOOP ? QStringLiteral("%1 is a symbolic link").arg(folder.path())
                                   : QStringLiteral("%1 cannot be opened (%2)").arg(folder.path(), systemReason(errno));
        } else if (::fstat(file.get(), &opened) != 0 || !folder.acceptsEntry(opened, error)) {
            // acceptsEntry gives its own reason, so an error still empty here comes from fstat.
            if (error.isEmpty())
                error = QStringLiteral("%1 cannot be examined (%2)").arg(folder.path(), systemReason(errno));
        } else {
            m_fd = file.release();
            m_path = folder.path();
            return true;
        }
    }
    // Kept so that later appends can report why there is no open file.
    m_openError = error;
    return false;
}

bool AppendFile::append(const QByteArray& bytes, QString& error) {
    if (m_fd < 0) {
        error = m_openError.isEmpty() ? QStringLiteral("no log file is named") : m_openError;
        return false;
    }
    if (!writeAll(m_fd, bytes)) {
        error = QStringLiteral("%1 cannot be written (%2)").arg(m_path, systemReason(errno));
        return false;
    }
    return true;
}

bool AppendFile::appendEntry(const QByteArray& bytes, const QString& entry) {
    QString error;
    if (append(bytes, error))
        return true;
    std::fprintf(stderr, "%s: the log entry was not written: %s\n%s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(error), qPrintable(entry));
    return false;
}

bool appendToFile(const QString& path, const QByteArray& bytes, QString& error, mode_t mode) {
    AppendFile file;
    return file.open(path, error, mode) && file.append(bytes, error);
}

bool appendToLog(const QString& path, const QByteArray& bytes, const QString& entry, mode_t mode) {
    AppendFile file;
    QString error;
    // The result of open is not needed: after a failure appendEntry finds no descriptor and
    // reports the stored reason. With an empty path nothing is opened, and the reason becomes "no
    // log file is named".
    if (!path.isEmpty())
        file.open(path, error, mode);
    return file.appendEntry(bytes, entry);
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString& error, mode_t mode) {
    const Folder folder(path, error);
    bool exists = false;
    if (!folder || !folder.checkEntry(exists, error, true))
        return false;
    QByteArray temporary;
    int fd = -1;
    // O_EXCL guarantees a newly made file. A name already taken leads to another random one, up to
    // the attempt limit; other errors end the loop at once, as a new name would not help.
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = temporaryName(folder.name());
        fd = ::openat(folder.fd(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    Descriptor file(fd);
    if (file.get() < 0) {
        error = QStringLiteral("%1 cannot be written: no new file can be made beside it (%2)").arg(folder.path(), systemReason(errno));
        return false;
    }
    // The mode as asked, whatever the process's mask.
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
    // The chain above stops at its first failing step, so errno still describes that step here.
    // Syncing and closing come before the rename, because both can report a failed write while the
    // old file is still in place.
    const int writeError = errno;
    // Both names lie in the same folder, so the rename swaps the file in one step. After a failure
    // the temporary file is removed and the old content stays.
    if (!written || ::renameat(folder.fd(), temporary.constData(), folder.fd(), folder.name()) != 0) {
        error = QStringLiteral("%1 cannot be written (%2)").arg(folder.path(), systemReason(written ? errno : writeError));
        ::unlinkat(folder.fd(), temporary.constData(), 0);
        return false;
    }
    return true;
}

bool trustedSettingsFile(const QString& path, QString& error) {
    const Folder folder(path, error);
    if (!folder)
        return false;
    // The folder comes first because whoever can write it can put another file at the name,
    // whatever the present file's mode. This also has to precede the missing-file case below,
    // which accepts on the strength of the folder alone.
    if (folder.writableByOthers()) {
        error = QStringLiteral("%1 is not used: its folder %2 can be written by accounts other than root and the running user")
                    .arg(folder.path(), QFileInfo(folder.path()).absolutePath());
        return false;
    }
    struct stat entry {};
    if (::fstatat(folder.fd(), folder.name(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        error = QStringLiteral("%1 cannot be examined (%2)").arg(folder.path(), systemReason(errno));
        return false;
    }
    // The link test must precede the mode test: Linux reports mode 0777 for a link itself, which
    // would otherwise yield the message about other accounts.
    if (S_ISLNK(entry.st_mode))
        error = QStringLiteral("%1 is not used: it is a symbolic link").arg(folder.path());
    else if (!S_ISREG(entry.st_mode))
        error = QStringLiteral("%1 is not used: it is not a regular file").arg(folder.path());
    else if (writableByOthers(entry.st_uid, entry.st_mode))
        error = QStringLiteral("%1 is not used: it can be written by accounts other than root and the running user").arg(folder.path());
    else
        return true;
    return false;
}

}  // namespace win
