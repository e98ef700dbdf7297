// MakeBitmapInfo: the header and colour table of a DIB of an image buffer's size, with the fixed
// palettes the symbol pictures use for 1-, 4- and 8-bit pixels when no palette is given.
#pragma once

#include <cstdlib>
#include <memory>

#include "image/core/ImageBuffer.h"
#include "platform/gdi/Bitmaps.h"

// A BITMAPINFO of 40 + 4 x entries bytes from calloc (free it with free); the colour table from
// `palette` (red, green, blue triples, one per entry) or the fixed palette. Null when the memory
// cannot be had.
BITMAPINFO* MakeBitmapInfo(const ImageBuffer* buffer, int bitsPerPixel, const BYTE* palette);

namespace symbols {

struct BitmapInfoFree {
    void operator()(BITMAPINFO* info) const { std::free(info); }
};
using BitmapInfoBlock = std::unique_ptr<BITMAPINFO, BitmapInfoFree>;

// An entry of the fixed palette of that depth (1, 4 or 8 bits), as blue, green, red, 0.
RGBQUAD FixedPaletteEntry(int bitsPerPixel, unsigned index);

}  // namespace symbols
