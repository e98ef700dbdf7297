// ToDibRows: one loop per source depth. Grey stays grey, 5-bit channels are widened as
// (x << 3) | (x >> 2) and put in their own bytes, and true colour must already be 24-bit BGR.
#include "symbols/dib/PictureRows.h"

#include <cstring>

#include "image/core/SizeLimits.h"
#include "symbols/dib/BitmapInfo.h"

namespace symbols {
namespace {

// Turns an image buffer into 24-bit blue, green, red rows. ToDibRows checks size, depth and
// layout, then takes over or copies pixels that are already 24-bit, or runs each row through
// ConvertRow into a zeroed block. Five-bit channels repeat their top bits in the low ones, so the
// range stays full: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
BYTE Widen5(unsigned value) {
    return static_cast<BYTE>((value << 3) | (value >> 2));
}

void PutPixel(BYTE* out, RGBQUAD colour) {
    out[0] = colour.rgbBlue;
    out[1] = colour.rgbGreen;
    out[2] = colour.rgbRed;
}

// Bytes a source row of that depth needs.
ULONGLONG SourceRowBytes(ULONGLONG width, WORD bits) {
    // Part bytes are rounded up: 10 pixels of 1 bit need 2 bytes, 5 pixels of 4 bits need 3.
    switch (bits) {
        case 1:
            return (width + 7) / 8;
        case 4:
            return (width + 1) / 2;
        case 8:
            return width;
        case 15:
        case 16:
            return 2 * width;
        default:
            return 3 * width;
    }
}

void ConvertRow(const BYTE* in, BYTE* out, std::size_t width, WORD bits) {
    switch (bits) {
        case 1:
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
                const BYTE value = (in[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
                out[0] = out[1] = out[2] = value;
            }
            break;
        case 4:
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // The even pixel of a pair is in the high half of the byte.
                const unsigned index = (x % 2 == 0) ? in[x / 2] >> 4 : in[x / 2] & 15u;
                PutPixel(out, FixedPaletteEntry(4, index));
            }
            break;
        case 8:
            for (std::size_t x = 0; x < width; ++x, out += 3)
                out[0] = out[1] = out[2] = in[x];
            break;
        default:  // 15 and 16 bits: little-endian x-rrrrr-ggggg-bbbbb
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // The top bit is ignored: 0x7C00 gives red 31, widened to 255, and no green or
                // blue.
                const unsigned value = in[2 * x] | (unsigned{in[2 * x + 1]} << 8);
                out[0] = Widen5(value & 31u);
                out[1] = Widen5((value >> 5) & 31u);
                out[2] = Widen5((value >> 10) & 31u);
            }
            break;
    }
}

}  // namespace

PixelBlock ToDibRows(ImageBuffer& buffer, DWORD rowBytes) {
    if (buffer.pixels == nullptr || buffer.width <= 0 || buffer.height <= 0)
        return nullptr;
    const std::size_t width = static_cast<std::size_t>(buffer.width);
    const std::size_t height = static_cast<std::size_t>(buffer.height);
    const WORD bits = buffer.bitsPerPixel;
    if (rowBytes < 3 * ULONGLONG{width})
        return nullptr;
    const auto total = CheckedImageBytes(rowBytes, height);
    if (!total)
        return nullptr;

    if (bits == 24) {
        if (buffer.layout != kLayoutBgr || buffer.stride != rowBytes)
            return nullptr;
        if (buffer.ownsPixels != 0) {
            // Ownership moves to the returned block, so the buffer must forget the pixels or they
            // would be freed twice. The block uses std::free, so owned pixels must come from
            // malloc or its kin.
            buffer.ownsPixels = 0;
            PixelBlock rows(buffer.pixels);
            buffer.pixels = nullptr;
            return rows;
        }
        // Borrowed pixels are copied; one copy covers all rows because the strides are equal.
        PixelBlock rows(static_cast<BYTE*>(std::malloc(*total)));
        if (rows != nullptr)
            std::memcpy(rows.get(), buffer.pixels, *total);
        return rows;
    }

    const bool known = buffer.layout != kLayoutTiledBilevel &&
                       (bits == 1 || bits == 4 || bits == 8 || bits == 15 || bits == 16);
    // A stride shorter than the depth needs would make ConvertRow read past the row.
    if (!known || SourceRowBytes(width, bits) > buffer.stride)
        return nullptr;
    // Zeroed because ConvertRow writes only 3 x width bytes and leaves the padding alone.
    PixelBlock rows(static_cast<BYTE*>(std::calloc(1, *total)));
    if (rows == nullptr)
        return nullptr;
    for (std::size_t y = 0; y < height; ++y)
        ConvertRow(buffer.pixels + y * buffer.stride, rows.get() + y * rowBytes, width, bits);
    return rows;
}

}  // namespace symbols
