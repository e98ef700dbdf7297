// GUID with its Windows layout, and its registry-form text ("{xxxxxxxx-xxxx-...}").
#pragma once

#include <optional>
#include <string>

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

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces required, hex digits of either case).
std::optional<GUID> ParseGuid(const std::string& text);
// Formats in the registry's form: braces and upper-case hex digits.
std::string FormatGuid(const GUID& guid);
