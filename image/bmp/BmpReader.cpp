// The BMP reader: Windows (40-byte and larger) and OS/2 core (12-byte) headers, 1 to 32 bits
// per pixel, RLE8 and RLE4, with optional expansion of palette images to 24-bit BGR. Every
// size from the header is computed in 64 bits and bounded before it drives memory.
#include "image/bmp/BmpReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "image/bmp/BmpRle.h"
#include "image/core/SizeLimits.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"
#include "platform/base/ByteCursor.h"

namespace {

bool expandPalette = false;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kCoreHeaderBytes = 12;
// Compression codes of the info header.
constexpr DWORD kCompressionRle8 = 1;
constexpr DWORD kCompressionRle4 = 2;

struct BmpInfo {
    DWORD headerSize = 0;
    LONG width = 0;
    LONG height = 0;
    WORD bitCount = 0;
    DWORD compression = 0;
    DWORD imageSize = 0;
    LONG xPixelsPerMetre = 0;
    LONG yPixelsPerMetre = 0;
    DWORD coloursUsed = 0;
};

// Reads until count bytes arrived or the file ends; the count actually read.
DWORD ReadFully(ImageFileHandle file, BYTE* out, DWORD count) {
    DWORD total = 0;
    while (total < count) {
        const DWORD got = ImageFileRead(file, out + total, count - total);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Parses the info header from the bytes read; false when the header is short or its size
// fields cannot describe an image.
bool ParseInfoHeader(const BYTE* bytes, DWORD got, BmpInfo& info) {
    ByteCursor cursor(bytes, got);
    if (!cursor.ReadU32LE(info.headerSize))
        return false;
    if (info.headerSize == kCoreHeaderBytes) {
        WORD width = 0, height = 0, planes = 0;
        if (!cursor.ReadU16LE(width) || !cursor.ReadU16LE(height) || !cursor.ReadU16LE(planes) ||
            !cursor.ReadU16LE(info.bitCount))
            return false;
        // The core header's sizes are signed 16-bit values.
        info.width = static_cast<SHORT>(width);
        info.height = static_cast<SHORT>(height);
    } else {
        WORD planes = 0;
        DWORD important = 0;
        if (got < kInfoHeaderBytes || !cursor.ReadS32LE(info.width) ||
            !cursor.ReadS32LE(info.height) || !cursor.ReadU16LE(planes) ||
            !cursor.ReadU16LE(info.bitCount) || !cursor.ReadU32LE(info.compression) ||
            !cursor.ReadU32LE(info.imageSize) || !cursor.ReadS32LE(info.xPixelsPerMetre) ||
            !cursor.ReadS32LE(info.yPixelsPerMetre) || !cursor.ReadU32LE(info.coloursUsed) ||
            !cursor.ReadU32LE(important))
            return false;
    }
    return info.width > 0 && info.height != INT_MIN;
}

bool IsAcceptedBitCount(WORD bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void ReportNoMemory(LPCSTR module) {
    ReportImageError(module, "Unable to allocate memory for image.\n");
}

// How the file's rows become the buffer's.
enum class RowConversion { kCopy, kExpand4, kExpand8, kDropFourthByte };

void ConvertRow(RowConversion conversion, const BYTE* source, BYTE* target, LONG width,
                const BYTE (&colours)[256][4], std::size_t copyBytes) {
    switch (conversion) {
        case RowConversion::kCopy:
            std::memcpy(target, source, copyBytes);
            break;
        case RowConversion::kExpand8:
            for (LONG x = 0; x < width; ++x, target += 3) {
                const BYTE* colour = colours[source[x]];
                target[0] = colour[0];
                target[1] = colour[1];
                target[2] = colour[2];
            }
            break;
        case RowConversion::kExpand4:
            for (LONG x = 0; x < width; ++x, target += 3) {
                const BYTE packed = source[x >> 1];
                const BYTE index = (x & 1) == 0 ? static_cast<BYTE>(packed >> 4)
                                                : static_cast<BYTE>(packed & 0x0F);
                const BYTE* colour = colours[index];
                target[0] = colour[0];
                target[1] = colour[1];
                target[2] = colour[2];
            }
            break;
        case RowConversion::kDropFourthByte:
            for (LONG x = 0; x < width; ++x, target += 3, source += 4) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
            }
            break;
    }
}

}  // namespace

void SetBmpExpandPalette(bool on) {
    expandPalette = on;
}

bool GetBmpExpandPalette() {
    return expandPalette;
}

ImageBuffer* BmpReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* BmpReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* BmpReader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("Bitmap", "Error opening image file '%s'\n", input.Name());
        return nullptr;
    }
    BYTE fileHeader[kFileHeaderBytes];
    if (ReadFully(file.get(), fileHeader, kFileHeaderBytes) != kFileHeaderBytes) {
        ReportImageError("Bitmap", "Error reading file header\n");
        return nullptr;
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        ReportImageError("Bitmap", "File '%s' is not a bitmap file\n", input.Name());
        return nullptr;
    }
    DWORD pixelOffset = 0;
    ByteCursor(fileHeader + 10, 4).ReadU32LE(pixelOffset);

    BYTE infoBytes[kInfoHeaderBytes];
    const DWORD infoGot = ReadFully(file.get(), infoBytes, kInfoHeaderBytes);
    BmpInfo info;
    if (!ParseInfoHeader(infoBytes, infoGot, info)) {
        ReportImageError("Bitmap", "Error reading the bitmap info header\n");
        return nullptr;
    }
    const bool core = info.headerSize == kCoreHeaderBytes;
    const WORD bits = info.bitCount;
    const LONG width = info.width;
    const bool topDown = info.height < 0;
    const LONG height = topDown ? -info.height : info.height;
    const ULONGLONG sourceStride =
        ((ULONGLONG{bits} * static_cast<ULONGLONG>(width) + 31) >> 5) * 4;
    ULONGLONG imageSize = info.imageSize;
    if (imageSize == 0)
        imageSize = sourceStride * static_cast<ULONGLONG>(height);
    ULONGLONG coloursUsed = info.coloursUsed;
    if (coloursUsed == 0 && bits <= 8)
        coloursUsed = ULONGLONG{1} << bits;

    // The result: palette images stay indices unless expansion is on; 32-bit pixels are blue,
    // green, red and an unused byte, so they always become 24-bit BGR.
    if (!IsAcceptedBitCount(bits) || (expandPalette && bits == 16)) {
        ReportImageError("Bitmap", "Unable to load %d bit bitmap.\n", static_cast<int>(bits));
        return nullptr;
    }
    PixelLayout layout = bits >= 24 ? kLayoutBgr : kLayoutOneSample;
    WORD resultBits = bits == 32 ? 24 : bits;
    RowConversion conversion = bits == 32 ? RowConversion::kDropFourthByte : RowConversion::kCopy;
    if (expandPalette && (bits == 4 || bits == 8)) {
        layout = kLayoutBgr;
        resultBits = 24;
        conversion = bits == 4 ? RowConversion::kExpand4 : RowConversion::kExpand8;
    }

    // The colour table sits right after the whole header (12 bytes of the core header, at
    // least 40 of the others); only entries a pixel can address are kept.
    const DWORD fileSize = ImageFileSize(file.get());
    const ULONGLONG entryBytes = core ? 3 : 4;
    const ULONGLONG tableOffset =
        kFileHeaderBytes + (core ? ULONGLONG{kCoreHeaderBytes}
                                 : (info.headerSize > kInfoHeaderBytes ? ULONGLONG{info.headerSize}
                                                                       : kInfoHeaderBytes));
    BYTE colours[256][4] = {};
    if (coloursUsed != 0 && tableOffset < fileSize) {
        const ULONGLONG addressable = bits <= 8 ? ULONGLONG{1} << bits : 256;
        ULONGLONG entries = coloursUsed < addressable ? coloursUsed : addressable;
        BYTE table[256 * 4];
        ImageFileSeek(file.get(), static_cast<LONG>(tableOffset), 0);
        const DWORD got = ReadFully(file.get(), table, static_cast<DWORD>(entries * entryBytes));
        entries = got / entryBytes;
        for (ULONGLONG i = 0; i < entries; ++i)
            std::memcpy(colours[i], table + i * entryBytes, static_cast<std::size_t>(entryBytes));
    }
    const ULONGLONG pixelStart =
        pixelOffset != 0 ? ULONGLONG{pixelOffset} : tableOffset + coloursUsed * entryBytes;

    const bool rle8 = bits == 8 && info.compression == kCompressionRle8;
    const bool rle4 = bits == 4 && info.compression == kCompressionRle4;
    const bool pixelsReachable = pixelStart <= fileSize;
    const std::optional<ULONGLONG> sourceBytes =
        CheckedImageBytes(sourceStride, static_cast<ULONGLONG>(height));
    const std::optional<ULONGLONG> resultBytes =
        CheckedImageBytes(RowStride64(width, resultBits), static_cast<ULONGLONG>(height));
    if (!resultBytes) {
        ReportNoMemory("2D Load");
        return nullptr;
    }
    if (!sourceBytes) {
        ReportNoMemory("Bitmap");
        return nullptr;
    }
    // Uncompressed data the file cannot hold fails before any pixel memory is taken.
    const ULONGLONG asked = imageSize < *sourceBytes ? imageSize : *sourceBytes;
    const ULONGLONG available = pixelsReachable ? fileSize - pixelStart : 0;
    if (!rle8 && !rle4 && available < asked) {
        ReportImageError("Bitmap", "Error reading the bitmap image (got %d bytes, not %d)\n",
                         static_cast<int>(available), static_cast<int>(asked));
        return nullptr;
    }

    NewImageBuffer buffer = CreateImageBuffer({width, height}, resultBits, layout);
    if (!buffer) {
        ReportNoMemory("2D Load");
        return nullptr;
    }
    buffer->resolutionUnit = kResolutionPerMetre;
    buffer->xResolution = static_cast<FLOAT>(info.xPixelsPerMetre);
    buffer->yResolution = static_cast<FLOAT>(info.yPixelsPerMetre);

    // The file's rows go straight into the buffer when nothing changes them. Otherwise
    // uncompressed rows are converted one at a time as they are read, so a file claiming a huge
    // image costs no second block; run-length data, which may jump anywhere, is decoded into
    // a block of the file's own (index) rows first.
    const bool direct = conversion == RowConversion::kCopy && !topDown;
    const std::size_t copyBytes = static_cast<std::size_t>(
        sourceStride < buffer->stride ? sourceStride : ULONGLONG{buffer->stride});
    auto targetRow = [&](LONG row) {
        const LONG target = topDown ? height - 1 - row : row;
        return buffer->pixels + static_cast<std::size_t>(target) * buffer->stride;
    };
    std::vector<BYTE> work;
    try {
        if (!direct)
            work.assign(static_cast<std::size_t>(rle8 || rle4 ? *sourceBytes : sourceStride), 0);
    } catch (const std::bad_alloc&) {
        ReportNoMemory("Bitmap");
        return nullptr;
    }

    if (pixelsReachable)
        ImageFileSeek(file.get(), static_cast<LONG>(pixelStart), 0);
    if (rle8 || rle4) {
        BYTE* source = direct ? buffer->pixels : work.data();
        // Compressed data is never longer than what the file still holds.
        const ULONGLONG left = pixelsReachable ? fileSize - pixelStart : 0;
        std::vector<BYTE> coded(static_cast<std::size_t>(imageSize < left ? imageSize : left));
        coded.resize(ReadFully(file.get(), coded.data(), static_cast<DWORD>(coded.size())));
        DecodeBmpRle(coded.data(), coded.size(), rle8 ? 8 : 4,
                     {source, static_cast<std::size_t>(sourceStride), width, height});
        if (!direct) {
            for (LONG row = 0; row < height; ++row)
                ConvertRow(conversion, source + static_cast<std::size_t>(row) * sourceStride,
                           targetRow(row), width, colours, copyBytes);
        }
    } else if (direct) {
        const DWORD got =
            pixelsReachable ? ReadFully(file.get(), buffer->pixels, static_cast<DWORD>(asked)) : 0;
        if (got < asked) {
            ReportImageError("Bitmap", "Error reading the bitmap image (got %d bytes, not %d)\n",
                             static_cast<int>(got), static_cast<int>(asked));
            return nullptr;
        }
    } else {
        // Rows past the `asked` bytes convert as zero bytes, as the whole block's did.
        ULONGLONG got = 0;
        for (LONG row = 0; row < height; ++row) {
            const ULONGLONG want = asked - got < sourceStride ? asked - got : sourceStride;
            const DWORD read = pixelsReachable && want > 0
                                   ? ReadFully(file.get(), work.data(), static_cast<DWORD>(want))
                                   : 0;
            got += read;
            if (read < want) {
                ReportImageError("Bitmap",
                                 "Error reading the bitmap image (got %d bytes, not %d)\n",
                                 static_cast<int>(got), static_cast<int>(asked));
                return nullptr;
            }
            std::fill(work.begin() + static_cast<std::ptrdiff_t>(read), work.end(), BYTE{0});
            ConvertRow(conversion, work.data(), targetRow(row), width, colours, copyBytes);
        }
    }
    if (resultBits == 1)
        buffer->mostlyZero = IsMonoImageMostlyZero(buffer.get()) ? 1 : 0;
    return buffer.release();
}
