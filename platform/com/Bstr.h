// BSTR, COM's counted wide string: the characters are preceded by their length in bytes
// (32 bits, terminator not counted) and followed by a 16-bit terminator, as on Windows, so a
// BSTR also reads as a plain terminated wide string.
#pragma once

#include "platform/base/Types.h"

using BSTR = OLECHAR*;

// Null text gives null.
BSTR SysAllocString(const OLECHAR* text);
// length characters copied from text, or zero-filled when text is null; null when the length
// cannot be represented or memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Characters without the terminator; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// Null is ignored.
void SysFreeString(BSTR text);
