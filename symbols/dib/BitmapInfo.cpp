// MakeBitmapInfo and the fixed palettes: black and white; the sixteen colours in their stored
// order; and 3-3-2 bits of red, green and blue for 256 entries.
#include "symbols/dib/BitmapInfo.h"

#include <cmath>

#include "image/core/SizeLimits.h"
#include "symbols/dib/Dib.h"

namespace symbols {
namespace {

struct Rgb {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// A pixel value is a position in this table, so reordering the rows would recolour 4-bit pictures.
constexpr Rgb kSixteenColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x00, 0xFF}, {0x00, 0x80, 0x00},
    {0x00, 0xFF, 0x00}, {0x00, 0x80, 0x80}, {0x00, 0xFF, 0xFF}, {0x80, 0x00, 0x00},
    {0xFF, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0xFF, 0x00, 0xFF}, {0x80, 0x80, 0x00},
    {0xFF, 0xFF, 0x00}, {0x80, 0x80, 0x80}, {0xFF, 0xE1, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// RGBQUAD begins with blue, hence the swapped order.
RGBQUAD Quad(Rgb colour) {
    return {colour.blue, colour.green, colour.red, 0};
}

}  // namespace

// For 8 bits, index 182 is binary 101 101 10: red and green are 5, giving 5 * 255 / 7 rounded to
// 182, and blue is 2, giving 170. Two bits of blue reach 255 in steps of 85.
RGBQUAD FixedPaletteEntry(int bitsPerPixel, unsigned index) {
    switch (bitsPerPixel) {
        case 1:
            return index == 0 ? Quad({0, 0, 0}) : Quad({255, 255, 255});
        case 4:
            return Quad(kSixteenColours[index & 15]);
        default: {
            const unsigned r = (index >> 5) & 7;
            const unsigned g = (index >> 2) & 7;
            const unsigned b = index & 3;
            const auto level = [](unsigned v) {
                return static_cast<BYTE>(std::lround(v * 255.0 / 7.0));
            };
            return Quad({level(r), level(g), static_cast<BYTE>(b * 85)});
        }
    }
}

}  // namespace symbols

// A given palette holds three bytes per entry, red first, and must cover the whole table: 48 bytes
// for 16 entries. Without one the fixed colours are used. The block comes from calloc, so the
// caller releases it with free.
BITMAPINFO* MakeBitmapInfo(const ImageBuffer* buffer, int bitsPerPixel, const BYTE* palette) {
    if (buffer == nullptr)
        return nullptr;
    const DWORD entries = DibTableEntries(static_cast<WORD>(bitsPerPixel));
    // With 256 entries this is 40 + 1024 bytes. With none it is the header alone, and there is no
    // colour to read behind it.
    auto* info = static_cast<BITMAPINFO*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 4 * entries));
    if (info == nullptr)
        return nullptr;
    BITMAPINFOHEADER& header = info->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = buffer->width;
    header.biHeight = buffer->height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    header.biCompression = BI_RGB;
    // A negative height counts as zero rows, because casting it to an unsigned type would give a
    // huge count. When the checked size has no value the field is 0, which BI_RGB permits.
    const auto imageBytes =
        CheckedImageBytes(GetRowStride({buffer->width, buffer->height}, bitsPerPixel),
                          static_cast<ULONGLONG>(buffer->height < 0 ? 0 : buffer->height));
    header.biSizeImage = imageBytes ? static_cast<DWORD>(*imageBytes) : 0;
    header.biClrUsed = entries;
    RGBQUAD* table = DibColourTable(info);
    for (DWORD i = 0; i < entries; ++i) {
        // Entry 2 reads bytes 8, 7 and 6 as blue, green and red.
        table[i] = palette != nullptr
                       ? RGBQUAD{palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0}
                       : symbols::FixedPaletteEntry(bitsPerPixel, i);
    }
    return info;
}
