// The environment calls over the C library's environment, under one lock so that reading and
// changing it from two threads cannot meet.
#include "platform/kernel/Environment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"

namespace {

std::mutex& EnvironmentLock() {
    static std::mutex lock;
    return lock;
}

bool IsValidName(LPCSTR name) {
    return name != nullptr && *name != '\0' && std::strchr(name, '=') == nullptr;
}

}  // namespace

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
    if (!IsValidName(name)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    std::string value;
    {
        std::lock_guard<std::mutex> hold(EnvironmentLock());
        const char* found = std::getenv(name);
        if (found == nullptr) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        value = found;
    }
    if (value.size() >= 0xFFFFFFFFu) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const auto length = static_cast<DWORD>(value.size());
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    if (length == 0) {
        SetLastError(ERROR_SUCCESS);
    }
    return length;
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
    if (!IsValidName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> hold(EnvironmentLock());
    const int result = value == nullptr ? ::unsetenv(name) : ::setenv(name, value, 1);
    if (result != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}
