/*
 * Turns file failures into run-time errors that scripts can test by number. An errno value is
 * mapped to such a number and then raised with the standard description, followed by the path if
 * there is one.
 */
#include "scripting/fileerrors.h"

#include "win/path.h"

#include "com/error.h"

#include <QFileInfo>

#include <cerrno>

namespace scripting {

void raiseFileError(int32_t number, const QString& path) {
    // Built only to look up the standard description of the number.
    const com::Error standard(number);
    throw com::Error(number, QStringLiteral("Scripting.FileSystemObject"),
                     path.isEmpty() ? standard.description() : standard.description() + QStringLiteral(": ") + path);
}

int32_t fileErrorFromErrno(int error, const QString& path) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        // errno does not tell a missing file from a missing folder, so the parent is checked:
        // "sub/a.txt" is 53 if "sub" is a folder and 76 if not. A bare name has no folder part and
        // is checked against the current one.
        return QFileInfo(win::Path::folder(path).isEmpty() ? QStringLiteral(".") : win::Path::folder(path)).isDir()
                   ? com::kErrFileNotFound
                   : com::kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return com::kErrPermissionDenied;
    case EEXIST:
    case ENOTEMPTY:
        return com::kErrFileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
        return com::kErrBadFileNameOrNumber;
    case ENOSPC:
        return com::kErrDiskFull;
    default:
        return com::kErrPathFileAccess;
    }
}

void raiseFromErrno(int error, const QString& path) { raiseFileError(fileErrorFromErrno(error, path), path); }

QString normalizedPath(const QString& path) { return win::Path::normalize(path); }

}  // namespace scripting
