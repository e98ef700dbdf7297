// Wide text to the module's 8-bit text.
#include "module/common/WideText.h"

#include <limits>
#include <string>
#include <vector>

#include "platform/codepage/CodePage.h"

namespace module_common {

CZELString AnsiFromWide(const WCHAR* text) {
    if (text == nullptr) {
        return {};
    }
    const size_t characters = std::char_traits<WCHAR>::length(text);
    // Twice the characters and a terminator's two bytes: room for any ANSI code page.
    const size_t bytes = 2 * characters + 2;
    if (bytes > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    std::vector<char> converted(bytes, '\0');
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, converted.data(), static_cast<int>(bytes),
                            nullptr, nullptr) == 0) {
        return {};
    }
    return CZELString(converted.data());
}

}  // namespace module_common
