// The part of the kernel's environment API the module calls, with Windows' return values.
// Names are matched as the process environment holds them (case-sensitively, as on POSIX).
#pragma once

#include "platform/base/Types.h"

// Found and fitting: the value and its terminator are copied and the length without the
// terminator is returned. Found but too long for size characters: the size needed, terminator
// included, is returned and the buffer is left alone. Not found: 0 with ERROR_ENVVAR_NOT_FOUND.
// A variable set to the empty text gives 0 with the last error ERROR_SUCCESS (and an empty
// buffer when it has room), which tells it apart from an unset one.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
// A null value removes the variable. A null or empty name, or one holding "=", fails with
// ERROR_INVALID_PARAMETER.
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

inline DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
    return GetEnvironmentVariableA(name, buffer, size);
}
inline BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value) {
    return SetEnvironmentVariableA(name, value);
}
