#pragma once

// The Windows code of a failed call on a file, as CreateFile answers it.

#include "win/errors.h"

#include <QByteArray>

namespace win {

// errorFromErrno for a call on `path` (native form): ENOENT is
// ERROR_PATH_NOT_FOUND (3) when the folder that should hold the file is
// missing, ERROR_FILE_NOT_FOUND (2) when only the file is.
LSTATUS fileErrorFromErrno(int err, const QByteArray& path);

}  // namespace win
