// CreateDirectoryA over mkdir(2), with errno turned into the Windows error codes.
#include "platform/kernel/Directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/PathForm.h"

namespace {

LONG WindowsError(int error) {
    switch (error) {
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOENT:
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        default:
            return ERROR_WRITE_FAULT;
    }
}

}  // namespace

BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES*) {
    if (path == nullptr || *path == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string posix = ToPosixPath(path);
    // "C:\a\" names the folder a, as on Windows.
    while (posix.size() > 1 && posix.back() == '/') {
        posix.pop_back();
    }
    if (mkdir(posix.c_str(), 0777) != 0) {
        SetLastError(WindowsError(errno));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
