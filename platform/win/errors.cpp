#include "win/errors.h"

#include <cerrno>

namespace win {
namespace {

struct ErrorText {
    LSTATUS code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_SHARING_VIOLATION,
     "Sharing Violation: the file is being used by another process and cannot be accessed."},
    {ERROR_LOCK_VIOLATION, "Another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_BAD_NETPATH, "The network path was not found."},
    {ERROR_BAD_NET_NAME, "The network name cannot be found."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INVALID_NAME, "The file name, folder name or volume label syntax is incorrect."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_REGISTRY_CORRUPT, "The registry file is damaged or unreadable."},
    {ERROR_REGISTRY_IO_FAILED, "The registry file could not be read or written."},
    {ERROR_NO_BROWSER_SERVERS_FOUND, "The list of servers for this workgroup is not currently available."},
};

}  // namespace

QString systemErrorText(LSTATUS code) {
    for (const ErrorText& entry : kErrorTexts)
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    return QStringLiteral("Unknown Error");
}

LSTATUS errorFromErrno(int err) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_OUTOFMEMORY;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EINVAL:
    case EILSEQ:
        return ERROR_INVALID_NAME;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

namespace {
thread_local LSTATUS t_lastError = ERROR_SUCCESS;
}  // namespace

LSTATUS getLastError() { return t_lastError; }
void setLastError(LSTATUS code) { t_lastError = code; }

}  // namespace win
