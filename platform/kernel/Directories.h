// The part of the kernel's directory API the module calls: making one folder, with Windows'
// results. Paths are in either form (PathForm.h); the folder is made at its POSIX path.
#pragma once

#include "platform/base/Types.h"

struct SECURITY_ATTRIBUTES;

// Makes the folder; its parent must exist. Fails with ERROR_ALREADY_EXISTS when something of
// that name exists (a folder or a file), ERROR_PATH_NOT_FOUND when the parent is missing,
// ERROR_ACCESS_DENIED when the parent may not be written and ERROR_INVALID_PARAMETER for a null
// or empty path. The security attributes are not used.
BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* security);

inline BOOL CreateDirectory(LPCSTR path, SECURITY_ATTRIBUTES* security) {
    return CreateDirectoryA(path, security);
}
