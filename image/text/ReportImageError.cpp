// ReportImageError over the platform's message box.
#include "image/text/ReportImageError.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/user/MessageBox.h"

// Formats a printf-style message into a fixed stack buffer and shows it in a message box whose
// caption is a fixed prefix plus the reporting module.
void ReportImageError(LPCSTR module, LPCSTR format, ...) {
    // Zero-filled, so a null format still shows an empty, terminated text.
    char text[kImageMessageBytes] = {};
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        // The format is always one of the library's own literals.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
        std::vsnprintf(text, sizeof text, format, arguments);
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
        va_end(arguments);
    }
    std::string caption = "ZELImage: ";
    // Adding a null pointer to a std::string is undefined; without a module the caption stays the
    // bare prefix.
    if (module != nullptr)
        caption += module;
    MessageBoxA(nullptr, text, caption.c_str(), MB_OK | MB_ICONINFORMATION);
}
