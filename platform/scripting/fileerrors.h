#pragma once

#include <QString>

#include <cstdint>

namespace scripting {

// The run-time numbers of file failures: file not found 53, path not found
// 76, permission denied 70, file exists 58, bad file name 52, bad file mode
// 54, input past end of file 62, other access failures 75.
[[noreturn]] void raiseFileError(int32_t number, const QString& path);
// The number for an errno value; ENOENT is 53 for a file whose folder
// exists, else 76.
int32_t fileErrorFromErrno(int error, const QString& path);
[[noreturn]] void raiseFromErrno(int error, const QString& path);

// A path as callers write it ("\" or "/"), with "/".
QString normalizedPath(const QString& path);

}  // namespace scripting
