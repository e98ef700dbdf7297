// The library-wide TIFF notice state: counts of the current load, the limit, and the handlers
// ours pass each notice on to, which show it in a message box as libtiff's Windows build does.
#include "image/tiff/TiffNotices.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user/MessageBox.h"

namespace {

struct TiffNoticeState {
    bool installed = false;
    int errors = 0;
    int warnings = 0;
    int warningLimit = 2;
    TIFFErrorHandler previousError = nullptr;
    TIFFErrorHandler previousWarning = nullptr;
};

TiffNoticeState& State() {
    static TiffNoticeState state;
    return state;
}

// libtiff's message, formatted by its own format, is the box's text; the caption is the module
// (often the file's name) followed by the kind. Neither is ever used as a format.
__attribute__((format(printf, 4, 0))) void ShowNotice(const char* module, const char* kind,
                                                      UINT icon, const char* format,
                                                      va_list arguments) {
    char text[1024] = "";
    if (format != nullptr)
        std::vsnprintf(text, sizeof text, format, arguments);
    const std::string caption = std::string(module != nullptr ? module : "TIFF") + " " + kind;
    MessageBoxA(nullptr, text, caption.c_str(), MB_OK | icon);
}

__attribute__((format(printf, 2, 0))) void ShowTiffError(const char* module, const char* format,
                                                         va_list arguments) {
    ShowNotice(module, "Error", MB_ICONEXCLAMATION, format, arguments);
}

__attribute__((format(printf, 2, 0))) void ShowTiffWarning(const char* module, const char* format,
                                                           va_list arguments) {
    ShowNotice(module, "Warning", MB_ICONINFORMATION, format, arguments);
}

void PassOn(TIFFErrorHandler handler, const char* module, const char* format, va_list arguments) {
    if (handler == nullptr)
        return;
    va_list copy;
    va_copy(copy, arguments);
    handler(module, format, copy);
    va_end(copy);
}

void CountError(const char* module, const char* format, va_list arguments) {
    ++State().errors;
    PassOn(State().previousError, module, format, arguments);
}

void CountWarning(const char* module, const char* format, va_list arguments) {
    ++State().warnings;
    PassOn(State().previousWarning, module, format, arguments);
}

}  // namespace

void ResetTiffNotices() {
    TiffNoticeState& state = State();
    if (!state.installed) {
        // The message boxes stand where libtiff's Windows build has its own handlers (here
        // libtiff would write to standard error); ours count and pass each notice on to them.
        TIFFSetErrorHandler(CountError);
        TIFFSetWarningHandler(CountWarning);
        state.previousError = ShowTiffError;
        state.previousWarning = ShowTiffWarning;
        state.installed = true;
    }
    state.errors = 0;
    state.warnings = 0;
    if (const char* limit = std::getenv("ZEL_TIFF_MAX_WARNINGS")) {
        // As the C library's integer conversion reads it, without its overflow: text that is not
        // a number gives 0, and a negative limit (which would fail every load) counts as 0.
        const long value = std::strtol(limit, nullptr, 10);
        state.warningLimit = value < 0            ? 0
                             : value > 0x7FFFFFFF ? 0x7FFFFFFF
                                                  : static_cast<int>(value);
    }
}

int TiffErrorCount() {
    return State().errors;
}

int TiffWarningCount() {
    return State().warnings;
}

int TiffWarningLimit() {
    return State().warningLimit;
}

bool TooManyTiffWarnings() {
    if (State().warnings <= State().warningLimit)
        return false;
    std::fputs("Too many warnings.  Load failed.\n", stderr);
    return true;
}
