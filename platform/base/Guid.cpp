// GUID comparison and its braced text form.
#include "platform/base/Guid.h"

#include <cstdio>
#include <cstring>

// Equality compares all sixteen bytes at once, since the fields leave no padding, while ordering
// goes field by field and the text functions convert to and from the 38-character braced form.
bool operator==(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}

bool operator<(const GUID& a, const GUID& b) {
    // The first three fields compare as numbers; a memcmp over them would depend on the machine's
    // byte order.
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) < 0;
}

std::optional<GUID> ParseGuid(const std::string& text) {
    // {8-4-4-4-12}: 38 characters with the braces.
    GUID guid{};
    // The length test comes first, keeping the fixed offsets read below inside the text.
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' ||
        !guid_text::ParseBare(text.c_str() + 1, guid))
        return std::nullopt;
    return guid;
}

std::string FormatGuid(const GUID& guid) {
    char text[39];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                  guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}
