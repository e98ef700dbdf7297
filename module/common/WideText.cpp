// Wide text to the module's 8-bit text and back.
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

std::u16string WideFromAnsi(const char* text) {
    if (text == nullptr || *text == '\0') {
        return {};
    }
    const size_t bytes = std::char_traits<char>::length(text);
    if (bytes >= static_cast<size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    // An ANSI code page gives at most one wide character per byte.
    std::vector<WCHAR> converted(bytes + 1, 0);
    if (MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, converted.data(),
                            static_cast<int>(bytes + 1)) == 0) {
        return {};
    }
    return std::u16string(converted.data());
}

}  // namespace module_common
