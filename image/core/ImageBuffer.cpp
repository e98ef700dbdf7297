// ImageBuffer construction, row access and the bilevel helpers. Pixel blocks are sized in 64
// bits against the library's limit and zero-filled, so unwritten rows never show old heap.
#include "image/core/ImageBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "image/core/BitBlocks.h"
#include "image/core/SizeLimits.h"

namespace {

// Keeps an image's pixels in one of three ways: a zeroed block it allocates, a block handed in, or
// tiled storage. The constructor derives stride and palette count and reports failure through
// allocationFailed, which CreateImageBuffer turns into null. Reference counts start at 0, and
// Release is what destroys a buffer. Row access and the bilevel helpers branch on the layout and
// pass tiled buffers to the tiled store. Palette counts are 1 << bits for one-sample pixels, held
// at the LONG maximum from 31 bits, where the shift would overflow.
LONG PaletteCountFor(PixelLayout layout, WORD bits) {
    switch (layout) {
        case kLayoutOneSample:
            return bits >= 31 ? std::numeric_limits<LONG>::max() : LONG{1} << bits;
        case kLayoutRgb:
        case kLayoutBgr:
        case kLayoutRgba:
        case kLayoutAbgr:
            return 256;
        case kLayoutTiledBilevel:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

// The limit is tested in 64 bits before narrowing; an oversized stride could otherwise wrap to a
// small, plausible one.
DWORD GetRowStride(ImageSize size, int bits) {
    const ULONGLONG stride = RowStride64(size.width, bits);
    return stride > kMaxImageBytes ? 0 : static_cast<DWORD>(stride);
}

ImageBuffer::ImageBuffer(ImageSize size, WORD bits, PixelLayout pixelLayout, BYTE* givenPixels,
                         bool givenOwnsPixels)
    : width(size.width), height(size.height), layout(pixelLayout), bitsPerPixel(bits) {
    // These return before the size check, so even a negative size leaves allocationFailed clear;
    // stride and paletteCount stay 0.
    if (layout == kLayoutNoPixels || (layout == kLayoutTiledBilevel && bits != 1))
        return;
    // A negative size comes only from a damaged file; 0 × 0 stays a valid empty image.
    const ULONGLONG wideStride = RowStride64(width, bits);
    if (width < 0 || height < 0 || wideStride > kMaxImageBytes) {
        allocationFailed = 1;
        return;
    }
    stride = static_cast<DWORD>(wideStride);
    paletteCount = PaletteCountFor(layout, bits);
    if (layout == kLayoutTiledBilevel) {
        if (!PrepareTiledStorage(*this))
            allocationFailed = 1;
        return;
    }
    // A given block is taken as it is: it must hold stride × height bytes, and must come from
    // malloc or calloc if the buffer is to own it, as the destructor calls free.
    if (givenPixels != nullptr) {
        pixels = givenPixels;
        ownsPixels = givenOwnsPixels ? 1 : 0;
        return;
    }
    const auto bytes = CheckedImageBytes(stride, static_cast<ULONGLONG>(height));
    if (!bytes) {
        allocationFailed = 1;
        return;
    }
    // One spare byte at least past the rows, as readers that write a byte ahead expect.
    const std::size_t blockBytes = static_cast<std::size_t>((*bytes | 15u) + 1u);
    // 100 bytes become (100 | 15) + 1 = 112: a multiple of 16 with 1 to 16 spare bytes. An empty
    // image still asks for 16, so a null result means failure.
    pixels = static_cast<BYTE*>(std::calloc(blockBytes, 1));
    if (pixels == nullptr) {
        allocationFailed = 1;
        return;
    }
    ownsPixels = 1;
}

ImageBuffer::~ImageBuffer() {
    ReleaseTiledStorage(*this);
    if (ownsPixels != 0)
        std::free(pixels);
}

// A buffer nobody has counted yet goes from 0 to -1, so one Release destroys it just as the last
// holder's step from 1 to 0 does.
void ImageBuffer::Release() {
    if (--refCount <= 0)
        delete this;
}

ULONGLONG ImageBuffer::PixelBytes() const {
    if (pixels == nullptr || height <= 0)
        return 0;
    return static_cast<ULONGLONG>(stride) * static_cast<ULONGLONG>(height);
}

void ImageBuffer::PutRow(BYTE* rowBytes, LONG row, LONG firstX, LONG lastX, BOOL invert) {
    if (row < 0 || row >= height || layout == kLayoutNoPixels || rowBytes == nullptr)
        return;
    if (invert) {
        for (DWORD i = 0; i < stride; ++i)
            rowBytes[i] = static_cast<BYTE>(~rowBytes[i]);
    }
    if (layout == kLayoutTiledBilevel) {
        TiledPutRow(*this, rowBytes, row, firstX, lastX);
        return;
    }
    if (pixels == nullptr)
        return;
    std::memcpy(pixels + static_cast<std::size_t>(row) * stride, rowBytes, stride);
}

BYTE* ImageBuffer::GetRow(LONG row, LONG firstX, LONG lastX) {
    if (row < 0 || row >= height || layout == kLayoutNoPixels)
        return nullptr;
    ++tiles.rowAccessCounter;
    if (layout == kLayoutTiledBilevel)
        return TiledGetRow(*this, row, firstX, lastX);
    if (pixels == nullptr)
        return nullptr;
    return pixels + static_cast<std::size_t>(row) * stride;
}

void ImageBuffer::CopyMetadata(const ImageStringList& keys, const ImageStringList& values) {
    metadataKeys = keys;
    metadataValues = values;
}

void InvertMonoImage(ImageBuffer* buffer) {
    if (buffer == nullptr || buffer->bitsPerPixel != 1)
        return;
    if (buffer->layout == kLayoutTiledBilevel) {
        InvertTiles(*buffer);
        return;
    }
    if (buffer->layout != kLayoutOneSample)
        return;
    // Without pixels PixelBytes is 0, so the null pointer is not touched. Row padding is inverted
    // along with the image bits.
    InvertBytes(buffer->pixels, static_cast<std::size_t>(buffer->PixelBytes()));
}

bool IsMonoImageMostlyZero(ImageBuffer* buffer) {
    if (buffer == nullptr || buffer->bitsPerPixel != 1)
        return false;
    if (buffer->layout == kLayoutTiledBilevel)
        return IsTiledImageMostlyZero(*buffer);
    if (buffer->layout != kLayoutOneSample)
        return false;
    return IsMostlyZeroCount(
        *buffer, CountSetBits(buffer->pixels, static_cast<std::size_t>(buffer->PixelBytes())));
}

bool IsMostlyZeroCount(const ImageBuffer& buffer, ULONGLONG setBits) {
    return setBits < MostlyZeroBitLimit(buffer);
}

ULONGLONG MostlyZeroBitLimit(const ImageBuffer& buffer) {
    const ULONGLONG area =
        static_cast<ULONGLONG>(buffer.width) * static_cast<ULONGLONG>(buffer.height);
    // A 10 × 5 image has the limit 25: 24 set bits count as mostly zero, 25 do not. An image
    // without area has the limit 0 and so does not count as mostly zero.
    return area / 2;
}

NewImageBuffer CreateImageBuffer(ImageSize size, WORD bits, PixelLayout layout) {
    auto* raw = new (std::nothrow) ImageBuffer(size, bits, layout);
    NewImageBuffer buffer(raw);
    if (buffer && buffer->allocationFailed != 0)
        buffer.reset();
    return buffer;
}
