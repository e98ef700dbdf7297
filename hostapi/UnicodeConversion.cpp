// UTF-8 to UTF-16 through the platform's code-page conversion.
#include "hostapi/UnicodeConversion.h"

#include <climits>

#include "platform/codepage/CodePage.h"

// Decodes UTF-8 in two passes over the platform's converter, one to measure and one to write. The
// checks all come before the second pass, so a refused call moves neither pointer.
utf_ConversionResult utf_ConvertUTF8toUTF16(const BYTE** sourceStart, const BYTE* sourceEnd,
                                            WCHAR** targetStart, WCHAR* targetEnd,
                                            utf_ConversionFlags flags) {
    if (sourceStart == nullptr || *sourceStart == nullptr || targetStart == nullptr ||
        *targetStart == nullptr || sourceEnd < *sourceStart || targetEnd < *targetStart)
        return sourceIllegal;
    const auto sourceBytes = sourceEnd - *sourceStart;
    // The converter fails on a zero length, which would otherwise be reported as sourceIllegal.
    if (sourceBytes == 0)
        return conversionOK;
    // The converter takes its length as an int.
    if (sourceBytes > INT_MAX)
        return targetExhausted;
    const auto room = targetEnd - *targetStart;
    const DWORD strictness = flags == strictConversion ? MB_ERR_INVALID_CHARS : 0;
    const LPCSTR source = reinterpret_cast<LPCSTR>(*sourceStart);
    const int needed =
        MultiByteToWideChar(CP_UTF8, strictness, source, static_cast<int>(sourceBytes), nullptr, 0);
    if (needed <= 0)
        return sourceIllegal;
    // Room is counted in UTF-16 units: one four-byte character needs 2, so room for 1 is refused.
    if (needed > room)
        return targetExhausted;
    MultiByteToWideChar(CP_UTF8, strictness, source, static_cast<int>(sourceBytes), *targetStart,
                        needed);
    *sourceStart = sourceEnd;
    *targetStart += needed;
    return conversionOK;
}
