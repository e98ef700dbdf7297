// The library-wide TIFF notice state: counts of the current load, the limit, and the handlers
// that were installed before ours.
#include "image/tiff/TiffNotices.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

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
        state.previousError = TIFFSetErrorHandler(CountError);
        state.previousWarning = TIFFSetWarningHandler(CountWarning);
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
