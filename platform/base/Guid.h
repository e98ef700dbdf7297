// GUID with its Windows layout, and its registry-form text ("{xxxxxxxx-xxxx-...}").
#pragma once

#include <optional>
#include <string>

#include "platform/base/NumberText.h"
#include "platform/base/Types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

bool operator==(const GUID& a, const GUID& b);
bool operator!=(const GUID& a, const GUID& b);
// A total order (by bytes in field order), so GUIDs can key ordered maps.
bool operator<(const GUID& a, const GUID& b);

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
inline bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace guid_text {

// Reads `digits` hex digits at text into value; false when any is not a hex digit.
constexpr bool ReadHex(const char* text, int digits, DWORD& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<DWORD>(digit);
    }
    return true;
}

// Reads the 36 characters "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" at text (the registry form
// without braces, hex digits of either case); false when they are not in that form.
constexpr bool ParseBare(const char* text, GUID& guid) {
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    DWORD value = 0;
    if (!ReadHex(text, 8, guid.Data1) || !ReadHex(text + 9, 4, value))
        return false;
    guid.Data2 = static_cast<WORD>(value);
    if (!ReadHex(text + 14, 4, value))
        return false;
    guid.Data3 = static_cast<WORD>(value);
    constexpr int kByteStarts[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text + kByteStarts[i], 2, value))
            return false;
        guid.Data4[i] = static_cast<BYTE>(value);
    }
    return true;
}

}  // namespace guid_text

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces required, hex digits of either case).
std::optional<GUID> ParseGuid(const std::string& text);
// Formats in the registry's form: braces and upper-case hex digits.
std::string FormatGuid(const GUID& guid);
