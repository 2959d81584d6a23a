#include "win/fileerror_p.h"

#include <sys/stat.h>

#include <cerrno>

namespace win {

LSTATUS fileErrorFromErrno(int err, const QByteArray& path) {
    if (err != ENOENT)
        return errorFromErrno(err);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return ERROR_FILE_NOT_FOUND;
    struct stat folder {};
    const bool present = ::stat(path.left(slash).constData(), &folder) == 0 && S_ISDIR(folder.st_mode);
    return present ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace win
