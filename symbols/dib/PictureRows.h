// The pixels of an image buffer as the 24-bit rows of a device-independent bitmap: each source
// row gives the row of the same number (bottom row first, as both keep them), three bytes blue,
// green, red per pixel.
#pragma once

#include <cstdlib>
#include <memory>

#include "image/core/ImageBuffer.h"

namespace symbols {

struct FreeBytes {
    void operator()(BYTE* bytes) const { std::free(bytes); }
};
using PixelBlock = std::unique_ptr<BYTE, FreeBytes>;

// Rows of `rowBytes` each from a buffer of 24-bit BGR (taken over: the buffer gives up its
// pixels), 16- or 15-bit 5-5-5 (scaled to 8 bits a channel), 8-bit grey, 4-bit indices of the
// sixteen fixed colours or 1-bit black and white. Null for any other depth or layout, for rows
// shorter than the depth needs, and when memory is short.
PixelBlock ToDibRows(ImageBuffer& buffer, DWORD rowBytes);

}  // namespace symbols
