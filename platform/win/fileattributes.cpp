#include "win/fileattributes.h"

#include "win/fileerror_p.h"
#include "win/path.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

namespace win {
namespace {

constexpr char kHiddenAttribute[] = "user.vl.hidden";

bool hasHiddenMark(const QByteArray& path) {
    char value = 0;
    return ::getxattr(path.constData(), kHiddenAttribute, &value, 1) > 0 && value == '1';
}

bool fail(int err, const QByteArray& path) {
    setLastError(fileErrorFromErrno(err, path));
    return false;
}

// Looks at the file: false, with the last error set, when it cannot be looked at.
bool statFile(const QByteArray& native, struct stat& st) {
    if (!native.isEmpty() && ::stat(native.constData(), &st) == 0)
        return true;
    setLastError(native.isEmpty() ? ERROR_PATH_NOT_FOUND : fileErrorFromErrno(errno, native));
    return false;
}

// The permission bits with READONLY set (every write bit cleared) or cleared (the owner's set).
mode_t readOnlyMode(mode_t mode, bool readOnly) {
    mode &= 07777;
    return readOnly ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
}

}  // namespace

DWORD getFileAttributes(const QString& path) {
    const QString normalized = Path::normalize(path);
    const QByteArray native = QFile::encodeName(normalized);
    struct stat st {};
    if (!statFile(native, st))
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    const QString name = Path::fileName(Path::removeTrailingSeparator(normalized));
    if ((name.startsWith(u'.') && name != QLatin1String(".") && name != QLatin1String("..")) ||
        hasHiddenMark(native))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool setFileAttributes(const QString& path, DWORD attributes) {
    const QByteArray native = QFile::encodeName(Path::normalize(path));
    struct stat st {};
    if (native.isEmpty())
        return fail(ENOENT, native);
    if (::stat(native.constData(), &st) != 0)
        return fail(errno, native);

    const bool hide = attributes & FILE_ATTRIBUTE_HIDDEN;
    if (hide) {
        if (::setxattr(native.constData(), kHiddenAttribute, "1", 1, 0) != 0)
            return errno == ENOTSUP ? (setLastError(ERROR_NOT_SUPPORTED), false) : fail(errno, native);
    } else if (::removexattr(native.constData(), kHiddenAttribute) != 0 && errno != ENODATA && errno != ENOTSUP) {
        return fail(errno, native);
    }

    const mode_t mode = readOnlyMode(st.st_mode, attributes & FILE_ATTRIBUTE_READONLY);
    if (mode != (st.st_mode & 07777) && ::chmod(native.constData(), mode) != 0)
        return fail(errno, native);
    setLastError(ERROR_SUCCESS);
    return true;
}

ReadOnlyChange setFileReadOnly(const QString& path, bool readOnly) {
    const QByteArray native = QFile::encodeName(Path::normalize(path));
    struct stat st {};
    if (!statFile(native, st))
        return ReadOnlyChange::NotFound;
    // READONLY reads as the owner's write bit clear: nothing to do when it already reads as asked.
    if (!(st.st_mode & S_IWUSR) != readOnly && ::chmod(native.constData(), readOnlyMode(st.st_mode, readOnly)) != 0) {
        setLastError(fileErrorFromErrno(errno, native));
        return ReadOnlyChange::Refused;
    }
    setLastError(ERROR_SUCCESS);
    return ReadOnlyChange::Done;
}

}  // namespace win
