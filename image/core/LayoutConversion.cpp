// ImageHandle::ConvertTo: in-place byte swaps between orders of the same depth, and new buffers
// between 24-bit and 32-bit layouts.
#include <cstring>

#include "image/core/ImageHandle.h"
#include "image/text/ReportImageError.h"

namespace {

// This test and IsFourByte sort the four true-colour layouts by pixel size. One-sample,
// pixel-less, tiled and unlabelled layouts answer false to both, which is how ConvertTo recognises
// what it cannot convert.
bool IsThreeByte(PixelLayout layout) {
    return layout == kLayoutRgb || layout == kLayoutBgr;
}
bool IsFourByte(PixelLayout layout) {
    return layout == kLayoutRgba || layout == kLayoutAbgr;
}

// The depth a true-colour layout's rows are walked at; a buffer labelled otherwise is refused
// rather than walked past its rows.
bool HasLayoutDepth(const ImageBuffer& buffer) {
    if (IsThreeByte(buffer.layout))
        return buffer.bitsPerPixel == 24;
    if (IsFourByte(buffer.layout))
        return buffer.bitsPerPixel == 32;
    return false;
}

// Reverses the byte order of each pixel, which is its own inverse, so one routine serves both
// directions: RGBA bytes 10 20 30 40 become 40 30 20 10, which read as ABGR. Rows are stepped by
// stride, so bytes after the last pixel of a row stay untouched.
void SwapInPlace(ImageBuffer& buffer, int pixelBytes) {
    const std::size_t width = static_cast<std::size_t>(buffer.width);
    for (LONG row = 0; row < buffer.height; ++row) {
        BYTE* pixel = buffer.pixels + static_cast<std::size_t>(row) * buffer.stride;
        for (std::size_t x = 0; x < width; ++x, pixel += pixelBytes) {
            if (pixelBytes == 3) {
                std::swap(pixel[0], pixel[2]);
            } else {
                std::swap(pixel[0], pixel[3]);
                std::swap(pixel[1], pixel[2]);
            }
        }
    }
}

// Red, green, blue and alpha of one pixel in the given layout.
struct Rgba {
    BYTE r, g, b, a;
};

// Layouts without alpha yield 255, so widening to 32 bits gives opaque pixels. The default branch
// can stand for ABGR only because ConvertTo lets no layout but the four true-colour ones get here.
Rgba ReadPixel(const BYTE* p, PixelLayout layout) {
    switch (layout) {
        case kLayoutRgb:
            return {p[0], p[1], p[2], 255};
        case kLayoutBgr:
            return {p[2], p[1], p[0], 255};
        case kLayoutRgba:
            return {p[0], p[1], p[2], p[3]};
        default:  // ABGR
            return {p[3], p[2], p[1], p[0]};
    }
}

// The three-byte layouts drop c.a, so going from RGBA to RGB and back leaves every alpha at 255.
void WritePixel(BYTE* p, PixelLayout layout, Rgba c) {
    switch (layout) {
        case kLayoutRgb:
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            break;
        case kLayoutBgr:
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
            break;
        case kLayoutRgba:
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            break;
        default:  // ABGR
            p[0] = c.a, p[1] = c.b, p[2] = c.g, p[3] = c.r;
            break;
    }
}

}  // namespace

// A false return leaves the held buffer as it was. Between layouts of equal depth the same buffer
// is modified, so its address stays valid; a change of depth puts a new buffer in its place.
bool ImageHandle::ConvertTo(PixelLayout target) {
    if (buffer == nullptr)
        return false;
    ImageBuffer& source = *buffer;
    // Tested before the depth and pixel checks, so asking for the present layout succeeds even for
    // layouts that cannot be converted.
    if (target == source.layout)
        return true;
    // A buffer without a label just takes the target as its label: no byte moves and the depth is
    // not compared here.
    if (source.layout == kLayoutNone) {
        source.layout = target;
        return true;
    }
    const bool sourceTrueColour = IsThreeByte(source.layout) || IsFourByte(source.layout);
    const bool targetTrueColour = IsThreeByte(target) || IsFourByte(target);
    if (!sourceTrueColour || !targetTrueColour || !HasLayoutDepth(source) ||
        source.pixels == nullptr)
        return false;

    // Both layouts are true colour and differ by now, so equal pixel size leaves only RGB with BGR
    // or RGBA with ABGR, the pairs a byte reversal converts.
    if (IsThreeByte(source.layout) == IsThreeByte(target)) {
        SwapInPlace(source, IsThreeByte(target) ? 3 : 4);
        source.layout = target;
        return true;
    }

    const WORD targetBits = IsThreeByte(target) ? 24 : 32;
    NewImageBuffer converted = CreateImageBuffer({source.width, source.height}, targetBits, target);
    if (!converted) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return false;
    }
    // What the file said beyond its pixels stays with the image.
    converted->resolutionUnit = source.resolutionUnit;
    converted->xResolution = source.xResolution;
    converted->yResolution = source.yResolution;
    converted->CopyMetadata(source.metadataKeys, source.metadataValues);
    const int fromBytes = IsThreeByte(source.layout) ? 3 : 4;
    const int toBytes = IsThreeByte(target) ? 3 : 4;
    const std::size_t width = static_cast<std::size_t>(source.width);
    for (LONG row = 0; row < source.height; ++row) {
        // Each side is located by its own stride, because 24-bit and 32-bit rows of the same width
        // differ in length.
        const BYTE* from = source.pixels + static_cast<std::size_t>(row) * source.stride;
        BYTE* to = converted->pixels + static_cast<std::size_t>(row) * converted->stride;
        for (std::size_t x = 0; x < width; ++x, from += fromBytes, to += toBytes)
            WritePixel(to, target, ReadPixel(from, source.layout));
    }
    // This releases the handle's reference on the old buffer, to which source still refers, so
    // metadata and pixels have to be copied before it and source must not be used after it.
    ReplaceBuffer(converted.release());
    return true;
}
