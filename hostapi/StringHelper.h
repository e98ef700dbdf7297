// The host installation's copy-out helper: an 8-bit string to a caller's UTF-16 buffer under
// the two-call protocol of the string-returning COM methods.
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"
#include "platform/base/Visibility.h"

class CStringHelper {
public:
    // Does nothing; exported by the module, as other modules construct the helper.
    ANNOVEX_VISIBLE CStringHelper();

    // length null: E_POINTER. No buffer: *length = the characters without the terminator.
    // A buffer whose *length is not above that count: E_INVALIDARG, nothing copied. Otherwise the
    // text and its terminator are copied and *length = the count. Text converts from the ANSI
    // code page.
    static HRESULT GetString(const CZELString& text, ULONG* length, WCHAR* buffer);
};
