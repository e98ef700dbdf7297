// ImageBuffer, the reference-counted pixel store every reader fills: size, layout, depth,
// resolution, rows bottom-up of stride bytes each, palette count and metadata.
#pragma once

#include <memory>

#include "image/core/ImageTypes.h"
#include "image/text/ImageStringList.h"
#include "image/tiled/TiledStorage.h"
#include "platform/base/Types.h"

class ImageBuffer {
public:
    // Stores the size, layout and depth; allocates zero-filled pixels when none are given (the
    // allocation-failed flag tells a failure, also for a negative size or more than the
    // library's limit); layout 6, and layout 7 with other than 1 bit, keep no pixels.
    ImageBuffer(ImageSize size, WORD bits, PixelLayout layout, BYTE* pixels = nullptr,
                bool ownsPixels = true);
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // Drops one reference; the release that takes the count to 0 or below destroys the buffer.
    void Release();

    // Copies stride bytes into row (0 is the bottom); invert first inverts the caller's bytes
    // in place. Rows outside the buffer and layout 6 are ignored.
    void PutRow(BYTE* rowBytes, LONG row, LONG firstX = 0, LONG lastX = 0, BOOL invert = FALSE);
    // The row's bytes inside the buffer, or null outside it or for layout 6.
    BYTE* GetRow(LONG row, LONG firstX = 0, LONG lastX = 0);
    // Replaces both metadata lists by copies of the given ones.
    void CopyMetadata(const ImageStringList& keys, const ImageStringList& values);

    // Tiled storage (layout 7) only.
    void PutTile(LONG tileColumn, LONG tileRow, const BYTE* tileBytes);
    void PutCodedTile(LONG tileColumn, LONG tileRow, const BYTE* codedBytes, DWORD length,
                      DWORD flags);
    BYTE* GetTile(LONG tileColumn, LONG tileRow);

    // The pixel bytes the rows occupy (stride × height), 0 without pixels.
    ULONGLONG PixelBytes() const;

    LONG width = 0;
    LONG height = 0;
    PixelLayout layout = kLayoutNone;
    WORD bitsPerPixel = 0;
    LONG resolutionUnit = kResolutionNone;
    FLOAT xResolution = 0.0f;
    FLOAT yResolution = 0.0f;
    TiledStorage tiles;
    // For bilevel images: 1 when 0 is the background bit value.
    BYTE mostlyZero = 1;
    BYTE* pixels = nullptr;
    // When set, destroying the buffer frees the pixels with the C library's free.
    BYTE ownsPixels = 0;
    DWORD stride = 0;
    LONG paletteCount = 0;
    ImageStringList metadataKeys;
    ImageStringList metadataValues;
    DWORD allocationFailed = 0;
    LONG refCount = 0;

private:
    ~ImageBuffer();
};

// Bytes per row for a width taken from the size: ((bits × width + 7) >> 3) rounded up to a
// multiple of 4; 0 for a negative width or one whose rows pass the library's limit.
DWORD GetRowStride(ImageSize size, int bits);

// Inverts every bit of a 1-bit layout-1 buffer (layout 7: tile by tile); others unchanged.
void InvertMonoImage(ImageBuffer* buffer);
// For a 1-bit layout-1 buffer: fewer than (width × height) / 2 bits set. Layout 7: the tiled
// store's sampling. Others: false.
bool IsMonoImageMostlyZero(ImageBuffer* buffer);
// The same rule for a 1-bit layout-1 buffer whose set bits (over all its stride x height bytes)
// a reader counted itself while filling it.
bool IsMostlyZeroCount(const ImageBuffer& buffer, ULONGLONG setBits);
// The count of set bits from which a buffer is no longer mostly zero: a reader counting them may
// stop there.
ULONGLONG MostlyZeroBitLimit(const ImageBuffer& buffer);

// A new buffer a reader holds while it fills it: released on every way out unless handed on.
struct ImageBufferRelease {
    void operator()(ImageBuffer* buffer) const { buffer->Release(); }
};
using NewImageBuffer = std::unique_ptr<ImageBuffer, ImageBufferRelease>;

// A new buffer with its pixels, or null when it could not be made (the caller reports).
NewImageBuffer CreateImageBuffer(ImageSize size, WORD bits, PixelLayout layout);
