// The calling thread's last-error code, as the Windows calls of this layer report their failures.
#pragma once

#include "platform/base/Types.h"

DWORD GetLastError();
void SetLastError(DWORD errorCode);

// Windows' error calls take the codes as DWORD while the constants are LONG; this spares the casts.
inline void SetLastError(LONG errorCode) {
    SetLastError(static_cast<DWORD>(errorCode));
}
