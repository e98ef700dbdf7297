// zelunicode's UTF-8 to UTF-16 conversion, in the shape of the reference Unicode converters:
// the source and target pointers advance over what was converted. It stands on the platform's
// one UTF-8 decoder (MultiByteToWideChar with CP_UTF8).
#pragma once

#include "platform/base/Types.h"

enum utf_ConversionResult {
    conversionOK = 0,     // the whole source was converted
    sourceExhausted = 1,  // not used here: a cut sequence converts as U+FFFD when lenient
    targetExhausted = 2,  // the target has no room for the result; nothing was written
    sourceIllegal = 3,    // strict conversion met an ill-formed sequence; nothing was written
};

enum utf_ConversionFlags {
    strictConversion = 0,
    lenientConversion = 1,  // ill-formed sequences become U+FFFD
};

// Converts [*sourceStart, sourceEnd) into [*targetStart, targetEnd); on conversionOK both
// pointers stand after what was read and written, otherwise both are left as they were.
utf_ConversionResult utf_ConvertUTF8toUTF16(const BYTE** sourceStart, const BYTE* sourceEnd,
                                            WCHAR** targetStart, WCHAR* targetEnd,
                                            utf_ConversionFlags flags);
