// The conversions through the platform's code pages.
#include "report/PartText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/codepage/CodePage.h"

namespace report {

void CopyToWide(const std::string& text, WCHAR* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0)
        return;
    // One UTF-16 unit per ANSI byte, so cutting the bytes cuts the characters.
    const std::size_t kept = std::min(text.size(), capacity - 1);
    int written = 0;
    if (kept > 0)
        written =
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(kept), buffer,
                                static_cast<int>(std::min<std::size_t>(capacity - 1, INT_MAX)));
    buffer[written > 0 ? written : 0] = 0;
}

void CopyToBytes(const std::string& text, BYTE* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0)
        return;
    const std::size_t kept = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = 0;
}

}  // namespace report
