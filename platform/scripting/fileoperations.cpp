/*
 * Deletes, copies, moves and creates files and folders for the file system objects, raising
 * run-time errors on failure. A source spec is first expanded into existing paths, where only its
 * last part may hold wildcards, and each match then gets its own destination. Copies end in
 * copyContents, which moves the bytes inside the kernel, and folders are copied by recursion.
 * Moves are renames that fall back to copy and delete between file systems.
 */
#include "scripting/fileoperations.h"

#include "scripting/fileerrors.h"

#include "win/fileattributes.h"
#include "win/path.h"

#include "com/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace scripting::fileops {

namespace {

bool hasWildcard(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

// The paths a spec names: the matches of a wildcard name, or the path itself when it exists.
QStringList matches(const QString& spec, bool folders) {
    const QString path = win::Path::removeTrailingSeparator(normalizedPath(spec));
    const QString name = win::Path::fileName(path);
    if (!hasWildcard(name)) {
        const QFileInfo info(path);
        // The path must exist as the wanted kind; a folder found while files are asked for gives
        // no match.
        return (folders ? info.isDir() : info.isFile()) ? QStringList{path} : QStringList{};
    }
    const QString folder = win::Path::folder(path);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // A missing folder raises 76 here, even when files are wanted. An existing folder without
    // matches returns an empty list and lets requireMatches choose the number.
    if (!dir.exists())
        raiseFileError(com::kErrPathNotFound, folder);
    QStringList result;
    const auto filter = folders ? QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden : QDir::Files | QDir::Hidden;
    for (const QString& entry : dir.entryList({name}, filter, QDir::Name))
        result << win::Path::join(folder, entry);
    return result;
}

QStringList requireMatches(const QString& spec, bool folders) {
    QStringList found = matches(spec, folders);
    if (found.isEmpty())
        raiseFileError(folders ? com::kErrPathNotFound : com::kErrFileNotFound, normalizedPath(spec));
    return found;
}

// Where a source goes: into the destination folder when it ends with a
// separator (or is an existing folder and intoExisting), else the destination itself.
QString target(const QString& source, const QString& destination, bool intoExisting) {
    // With "out" as an existing folder, a.txt goes to out/a.txt if intoExisting is set and to
    // "out" itself if not. "out/" always leads to out/a.txt.
    const QString d = normalizedPath(destination);
    if (win::Path::hasTrailingSeparator(d) || (intoExisting && QFileInfo(d).isDir()))
        return win::Path::join(win::Path::removeTrailingSeparator(d), win::Path::fileName(source));
    return d;
}

void requireParent(const QString& path) {
    // A bare name has no folder part and lies in the current folder, so there is nothing to check.
    const QString parent = win::Path::folder(path);
    if (!parent.isEmpty() && !QFileInfo(parent).isDir())
        raiseFileError(com::kErrPathNotFound, parent);
}

// A descriptor closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    // Two owners would close the same descriptor twice, and the second close could hit a file
    // opened since.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    // Closes now: false when closing fails.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    // -1 when the open failed or after close, which tells the destructor to leave it alone.
    int m_fd;
};

// The permission bits of a copy: the source's, and for its owner also what this process may do
// with the source (as a copy through QFile has them).
mode_t copyMode(const QString& from, mode_t sourceMode) {
    const QByteArray path = QFile::encodeName(from);
    // Keeps the read, write and execute bits and drops set-user-ID, set-group-ID and sticky.
    mode_t mode = sourceMode & 0777;
    for (const auto& [access, bit] : {std::pair{R_OK, S_IRUSR}, std::pair{W_OK, S_IWUSR}, std::pair{X_OK, S_IXUSR}})
        if (::access(path.constData(), access) == 0)
            mode |= bit;
    return mode;
}

// Copies the file's bytes in the kernel into a new file, which is synced to disk as asked and
// gets the permission bits of copyMode; a failed copy leaves no file behind. Returns the errno
// of the failure, 0 on success.
int copyContents(const QString& from, const QString& to, CopySync sync) {
    const OpenFile source(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (source.fd() < 0 || ::fstat(source.fd(), &st) != 0)
        return errno;
    const QByteArray target = QFile::encodeName(to);
    // O_EXCL refuses an existing path, and that early return never reaches the unlink below, so a
    // file made by someone else is not deleted. Until the copy is complete only the owner can open
    // it.
    OpenFile copy(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (copy.fd() < 0)
        return errno;
    int failure = 0;
    ssize_t sent = 0;
    do {
        // Without an offset pointer the call advances the source's own position, so each round
        // continues where the last stopped. One call moves at most 1 GiB: a 2.5 GiB file takes at
        // least three calls and a last one that returns 0. An interrupted call is repeated.
        sent = ::sendfile(copy.fd(), source.fd(), nullptr, size_t(1) << 30);
    } while (sent > 0 || (sent < 0 && errno == EINTR));
    if (sent < 0)
        failure = errno;
    if (!failure && sync == CopySync::EachFile)
        ::fdatasync(copy.fd());  // as durable as a copy made through a temporary file; errors ignored
    // Set at the end through fchmod, because the mode given to open would be cut down by the
    // umask.
    if (!failure && ::fchmod(copy.fd(), copyMode(from, st.st_mode)) != 0)
        failure = errno;
    // A late write error may show up only on closing, so this counts as a failed copy. An earlier
    // error keeps precedence.
    if (!copy.close() && !failure)
        failure = errno;
    if (failure)
        ::unlink(target.constData());
    return failure;
}

void copyOneFile(const QString& from, const QString& to, bool overwrite, CopySync sync = CopySync::EachFile) {
    // Checked first so that a missing destination folder is reported as 76 with the folder's path.
    requireParent(to);
    const QFileInfo existing(to);
    if (existing.isDir())
        raiseFileError(com::kErrPermissionDenied, to);
    if (existing.exists()) {
        if (!overwrite)
            raiseFileError(com::kErrFileAlreadyExists, to);
        // A file copied onto itself (also through a link or another spelling of its path) would
        // be removed before it is read.
        if (isReadOnly(to) || existing.canonicalFilePath() == QFileInfo(from).canonicalFilePath())
            raiseFileError(com::kErrPermissionDenied, to);
        // The old file has to go because copyContents creates its target with O_EXCL.
        if (!QFile::remove(to))
            raiseFromErrno(errno, to);
    }
    if (const int failure = copyContents(from, to, sync))
        raiseFromErrno(failure, to);
}

void copyTree(const QString& from, const QString& to, bool overwrite) {
    // An existing folder is merged into: its other entries stay, and overwrite decides about files
    // of the same name.
    if (!QFileInfo(to).isDir()) {
        requireParent(to);
        if (!QDir().mkdir(to))
            raiseFromErrno(errno, to);
    }
    const QDir dir(from);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString destination = win::Path::join(to, entry.fileName());
        if (entry.isDir())
            copyTree(entry.filePath(), destination, overwrite);
        else
            copyOneFile(entry.filePath(), destination, overwrite);
    }
}

void renameTo(const QString& from, const QString& to) {
    requireParent(to);
    // rename would replace an existing file without asking, so moves never overwrite and raise 58
    // instead.
    if (QFileInfo::exists(to))
        raiseFileError(com::kErrFileAlreadyExists, to);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        raiseFromErrno(errno, from);
    // Another file system: copy, then remove the source.
    if (QFileInfo(from).isDir()) {
        // The target was found absent above, so nothing should need overwriting.
        copyTree(from, to, false);
        QDir(from).removeRecursively();
    } else {
        copyOneFile(from, to, false);
        QFile::remove(from);
    }
}

}  // namespace

// A path whose attributes cannot be read counts as not read-only, which leaves the error to the
// operation that follows.
bool isReadOnly(const QString& path) {
    const win::DWORD attributes = win::getFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY);
}

void deleteFile(const QString& spec, bool force) {
    const QStringList found = requireMatches(spec, false);
    // All matches are checked before the first is removed, so a read-only file among them stops
    // the call with nothing deleted.
    for (const QString& path : found)
        if (!force && isReadOnly(path))
            raiseFileError(com::kErrPermissionDenied, path);
    for (const QString& path : found)
        if (std::remove(QFile::encodeName(path).constData()) != 0)
            raiseFromErrno(errno, path);
}

void deleteFolder(const QString& spec, bool force) {
    const QStringList found = requireMatches(spec, true);
    for (const QString& folder : found) {
        if (force)
            continue;
        // Looks at the files on every level, hidden ones included, before any folder is deleted.
        // The read-only state of the folders themselves is not examined, and force skips the
        // search.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString file = it.next(); isReadOnly(file))
                raiseFileError(com::kErrPermissionDenied, file);
    }
    for (const QString& folder : found)
        if (!QDir(folder).removeRecursively())
            raiseFileError(com::kErrPermissionDenied, folder);
}

void copyFile(const QString& source, const QString& destination, bool overwrite, CopySync sync) {
    const QStringList found = requireMatches(source, false);
    // A wildcard makes the destination a folder even if it matches one file: "*.txt" to "out"
    // writes out/a.txt, and raises 76 if "out" is missing. Plain "a.txt" to a missing "out"
    // creates a file named "out".
    const bool many = found.size() > 1 || hasWildcard(win::Path::fileName(normalizedPath(source)));
    for (const QString& path : found)
        copyOneFile(path, many ? win::Path::join(win::Path::removeTrailingSeparator(normalizedPath(destination)),
                                                 win::Path::fileName(path))
                               : target(path, destination, true),
                    overwrite, sync);
}

void copyFolder(const QString& source, const QString& destination, bool overwrite) {
    const QStringList found = requireMatches(source, true);
    const bool many = found.size() > 1 || hasWildcard(win::Path::fileName(normalizedPath(source)));
    for (const QString& path : found) {
        // Without a wildcard, "src" copied to an existing "dst" merges its contents into "dst",
        // while "dst/" produces dst/src.
        const QString to = many ? win::Path::join(win::Path::removeTrailingSeparator(normalizedPath(destination)),
                                                  win::Path::fileName(path))
                                : target(path, destination, false);
        // A folder cannot take the place of a file, whatever overwrite says.
        if (QFileInfo(to).isFile())
            raiseFileError(com::kErrFileAlreadyExists, to);
        copyTree(path, to, overwrite);
    }
}

void moveFile(const QString& source, const QString& destination) {
    const QStringList found = requireMatches(source, false);
    // An existing folder is entered even without a trailing separator, the same choice that
    // FileItem::relocate makes for files.
    for (const QString& path : found)
        renameTo(path, target(path, destination, true));
}

void moveFolder(const QString& source, const QString& destination) {
    const QStringList found = requireMatches(source, true);
    // Unlike files, a folder moved to an existing folder without a trailing separator is not put
    // inside it; renameTo raises 58.
    for (const QString& path : found)
        renameTo(path, target(path, destination, false));
}

// Creates one level only, so "a/b" needs an existing "a" and otherwise raises 76. The normalized
// path is returned for the caller to build its Folder from.
QString createFolder(const QString& given) {
    const QString path = win::Path::removeTrailingSeparator(normalizedPath(given));
    if (QFileInfo::exists(path))
        raiseFileError(com::kErrFileAlreadyExists, path);
    requireParent(path);
    if (!QDir().mkdir(path))
        raiseFromErrno(errno ? errno : EACCES, path);
    return path;
}

}  // namespace scripting::fileops
