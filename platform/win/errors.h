#pragma once

// Windows error codes as this layer returns them, their texts, and the
// mapping from errno.

#include <QString>

#include <cstdint>

namespace win {

using DWORD = std::uint32_t;
// Result of a call: ERROR_SUCCESS or one of the codes below.
using LSTATUS = std::int32_t;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_INVALID_FUNCTION = 1;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_PATH_NOT_FOUND = 3;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_OUTOFMEMORY = 14;
inline constexpr LSTATUS ERROR_SHARING_VIOLATION = 32;
inline constexpr LSTATUS ERROR_LOCK_VIOLATION = 33;
inline constexpr LSTATUS ERROR_HANDLE_EOF = 38;
inline constexpr LSTATUS ERROR_BAD_NETPATH = 53;
inline constexpr LSTATUS ERROR_BAD_NET_NAME = 67;
inline constexpr LSTATUS ERROR_FILE_EXISTS = 80;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_DISK_FULL = 112;
inline constexpr LSTATUS ERROR_INVALID_NAME = 123;
inline constexpr LSTATUS ERROR_BAD_PATHNAME = 161;
inline constexpr LSTATUS ERROR_BUSY = 170;
inline constexpr LSTATUS ERROR_ALREADY_EXISTS = 183;
inline constexpr LSTATUS ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_NO_MORE_ITEMS = 259;
inline constexpr LSTATUS ERROR_BADDB = 1009;
inline constexpr LSTATUS ERROR_BADKEY = 1010;
inline constexpr LSTATUS ERROR_CANTOPEN = 1011;
inline constexpr LSTATUS ERROR_CANTREAD = 1012;
inline constexpr LSTATUS ERROR_CANTWRITE = 1013;
inline constexpr LSTATUS ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr LSTATUS ERROR_REGISTRY_IO_FAILED = 1016;
inline constexpr LSTATUS ERROR_KEY_DELETED = 1018;
inline constexpr LSTATUS ERROR_TIMEOUT = 1460;
inline constexpr LSTATUS ERROR_INVALID_STATE = 5023;
inline constexpr LSTATUS ERROR_NOT_FOUND = 1168;
inline constexpr LSTATUS ERROR_NO_BROWSER_SERVERS_FOUND = 6118;

// Our own wording of the message for a code (the table of the file-lock
// object): 1, 2, 3, 5, 6, 32, 33, 38, 53, 67, 112, 123, 183, 1015, 1016, 6118,
// and "Unknown Error" for every other code.
QString systemErrorText(LSTATUS code);

// The Windows code for an errno value: ENOENT 2, ENOTDIR 3,
// EACCES/EPERM/EROFS/EISDIR 5, EBADF 6, EAGAIN/EWOULDBLOCK/EBUSY/ETXTBSY 32, ENOSPC/EDQUOT 112,
// EINVAL/EILSEQ 123, ENAMETOOLONG 206, EEXIST 183, ENOMEM 14, 0 → 0;
// anything else 1.
LSTATUS errorFromErrno(int err);

// The calling thread's last error (GetLastError / SetLastError), set by the
// calls of this layer that report failure by a false result.
LSTATUS getLastError();
void setLastError(LSTATUS code);

}  // namespace win
