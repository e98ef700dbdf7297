// How the image library tells the user of a failure: a message box captioned "ZELImage: "
// followed by the reporting part, with the information icon.
#pragma once

#include "platform/base/Types.h"

// Formats at most 511 characters (longer text is cut) and shows them; returns when the box is
// closed. Texts from files or libraries go in as arguments, never as the format.
void ReportImageError(LPCSTR module, LPCSTR format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The bound of a formatted message, terminator included.
inline constexpr int kImageMessageBytes = 512;
