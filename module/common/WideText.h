// Wide text from the host as the module's 8-bit text: every setter that takes a wide string
// stores it through this one conversion; and the way back, for texts the module hands the host.
#pragma once

#include <string>

#include "hostapi/ZELString.h"
#include "platform/base/Types.h"

namespace module_common {

// The text in the thread's ANSI code page; a null text, and one that does not convert, give an
// empty string.
CZELString AnsiFromWide(const WCHAR* text);
// 8-bit text in the thread's ANSI code page as wide text; null gives an empty text.
std::u16string WideFromAnsi(const char* text);

}  // namespace module_common
