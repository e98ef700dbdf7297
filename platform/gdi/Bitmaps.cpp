// Device-dependent bitmaps: 24-bit colour or monochrome pixels behind an HBITMAP, and their
// rows in the layout GetBitmapBits gives.
#include "platform/gdi/Bitmaps.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/GdiObjects.h"

namespace {

// Converts between the packed rows callers pass and the three-byte pixels kept in a PixelSurface.
// The Create functions end in CreateBitmap, which registers the bitmap and then fills it through
// SetBitmapBits; GetBitmapBits goes the other way. Both directions take their row length from
// RowBytes, which rounds up to a multiple of 2 bytes: 3 pixels of 24 bits are 72 bits, so 5 words
// or 10 bytes.
LONG RowBytes(LONG width, WORD bitsPixel) {
    return ((width * bitsPixel + 15) / 16) * 2;
}

// RowBytes, UnpackRow and PackRow handle just these depths, so a new one needs support there too.
bool KnownDepth(UINT bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// Writes one row of the bitmap from packed bytes of its depth.
void UnpackRow(PixelSurface& pixels, LONG y, WORD bitsPixel, const BYTE* source) {
    BYTE* row = pixels.Row(y);
    for (LONG x = 0; x < pixels.Width(); ++x) {
        BYTE* pixel = row + x * 3;
        if (bitsPixel == 1) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            const bool set = (source[x / 8] >> (7 - x % 8)) & 1;
            pixel[0] = pixel[1] = pixel[2] = set ? 255 : 0;
        } else {
            // A 32-bit pixel steps by 4 bytes and its fourth byte is dropped, as the surface has
            // no room for it.
            const BYTE* from = source + x * (bitsPixel / 8);
            pixel[0] = from[0];
            pixel[1] = from[1];
            pixel[2] = from[2];
        }
    }
}

void PackRow(const PixelSurface& pixels, LONG y, WORD bitsPixel, BYTE* target) {
    const BYTE* row = pixels.Row(y);
    // Clearing first gives zero padding and zero fourth bytes, and the monochrome branch needs it
    // because it only sets bits.
    std::memset(target, 0, static_cast<size_t>(RowBytes(pixels.Width(), bitsPixel)));
    for (LONG x = 0; x < pixels.Width(); ++x) {
        const BYTE* pixel = row + x * 3;
        if (bitsPixel == 1) {
            // Monochrome pixels are black or white; anything not black reads as white.
            if (pixel[0] | pixel[1] | pixel[2])
                target[x / 8] = static_cast<BYTE>(target[x / 8] | (0x80 >> (x % 8)));
        } else {
            BYTE* to = target + x * (bitsPixel / 8);
            to[0] = pixel[0];
            to[1] = pixel[1];
            to[2] = pixel[2];
        }
    }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 1 || height < 1 || planes != 1 || !KnownDepth(bitsPerPixel))
        return nullptr;
    auto bitmap = std::make_shared<gdi::Bitmap>();
    bitmap->pixels = PixelSurface::Make(width, height);
    if (!bitmap->pixels)
        return nullptr;
    // The depth must be set before SetBitmapBits runs, since it decides how the source rows are
    // read.
    bitmap->bitsPixel = static_cast<WORD>(bitsPerPixel);
    const HBITMAP handle = reinterpret_cast<HBITMAP>(gdi::Register(bitmap));
    if (bits != nullptr) {
        // The caller's buffer has to hold all the rows, padding included; its size cannot be
        // checked here.
        const LONG bytes = RowBytes(width, bitmap->bitsPixel) * height;
        SetBitmapBits(handle, static_cast<DWORD>(bytes), bits);
    }
    return handle;
}

HBITMAP CreateBitmapIndirect(const BITMAP* description) {
    if (description == nullptr)
        return nullptr;
    // bmWidthBytes is not consulted: the rows are taken to have the length RowBytes gives.
    return CreateBitmap(description->bmWidth, description->bmHeight, description->bmPlanes,
                        description->bmBitsPixel, description->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return nullptr;
    // A 32-bit bitmap selected in the context still leads to a 24-bit one here.
    const bool mono = dc->Memory() && dc->state.bitmap && dc->state.bitmap->bitsPixel == 1;
    return CreateBitmap(width, height, 1, mono ? 1 : 24, nullptr);
}

LONG GetBitmapBits(HBITMAP handle, LONG bytes, LPVOID bits) {
    auto bitmap = gdi::FindAs<gdi::Bitmap>(handle, OBJ_BITMAP);
    if (!bitmap || bits == nullptr || bytes <= 0)
        return 0;
    const PixelSurface& pixels = *bitmap->pixels;
    const LONG rowBytes = RowBytes(pixels.Width(), bitmap->bitsPixel);
    // Packing into a scratch row lets the last copy stop mid-row without writing past the caller's
    // buffer. With 10-byte rows and room for 15, it copies 10 and then 5.
    std::vector<BYTE> row(static_cast<size_t>(rowBytes));
    LONG copied = 0;
    BYTE* target = static_cast<BYTE*>(bits);
    for (LONG y = 0; y < pixels.Height() && copied < bytes; ++y) {
        PackRow(pixels, y, bitmap->bitsPixel, row.data());
        const LONG take = std::min(rowBytes, bytes - copied);
        std::memcpy(target + copied, row.data(), static_cast<size_t>(take));
        copied += take;
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP handle, DWORD bytes, const void* bits) {
    auto bitmap = gdi::FindAs<gdi::Bitmap>(handle, OBJ_BITMAP);
    if (!bitmap || bits == nullptr)
        return 0;
    PixelSurface& pixels = *bitmap->pixels;
    // At least 2 for a valid bitmap, so the division below is defined and its result fits a LONG.
    const LONG rowBytes = RowBytes(pixels.Width(), bitmap->bitsPixel);
    const BYTE* source = static_cast<const BYTE*>(bits);
    // Only whole rows are taken: a row the bytes end inside keeps its pixels.
    const LONG rows =
        std::min<LONG>(pixels.Height(), static_cast<LONG>(bytes / static_cast<DWORD>(rowBytes)));
    for (LONG y = 0; y < rows; ++y)
        UnpackRow(pixels, y, bitmap->bitsPixel,
                  source + static_cast<size_t>(y) * static_cast<size_t>(rowBytes));
    // Counts the bytes used, not those offered: 25 bytes for 10-byte rows set 2 rows and return
    // 20.
    return rows * rowBytes;
}
