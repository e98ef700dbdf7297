// The Targa reader: uncompressed and run-length true-colour and grey images in any of the
// four origin corners. Its messages go to standard error, as the library has always done.
#include "image/targa/TargaReader.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "image/core/SizeLimits.h"
#include "image/targa/TargaRle.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"

namespace {

constexpr std::size_t kHeaderBytes = 18;
// Image descriptor bits 4 and 5: the corner the first stored pixel belongs to.
constexpr std::uint8_t kOriginRight = 0x10;
constexpr std::uint8_t kOriginTop = 0x20;

void Complain(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

// "... followed by the value written as a single character", as the messages always were.
void ComplainWithByte(const char* text, std::uint8_t value) {
    std::fputs(text, stderr);
    std::fputc(value, stderr);
    std::fputc('\n', stderr);
}

struct TargaHeader {
    std::uint8_t idLength;
    std::uint8_t colourMapType;
    std::uint8_t imageType;
    std::uint16_t colourMapLength;
    std::uint8_t colourMapEntryBits;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t depth;
    std::uint8_t descriptor;
};

TargaHeader ParseHeader(const std::uint8_t* h) {
    auto le16 = [h](std::size_t at) {
        return static_cast<std::uint16_t>(h[at] | (h[at + 1] << 8));
    };
    return {h[0], h[1], h[2], le16(5), h[7], le16(12), le16(14), h[16], h[17]};
}

// Reverses the order of the pixels within one row, for the right-hand origins.
void MirrorRow(std::uint8_t* row, std::size_t width, std::size_t bytesPerPixel) {
    if (width < 2)
        return;
    std::uint8_t* left = row;
    std::uint8_t* right = row + (width - 1) * bytesPerPixel;
    std::uint8_t pixel[4];
    while (left < right) {
        std::memcpy(pixel, left, bytesPerPixel);
        std::memcpy(left, right, bytesPerPixel);
        std::memcpy(right, pixel, bytesPerPixel);
        left += bytesPerPixel;
        right -= bytesPerPixel;
    }
}

}  // namespace

ImageBuffer* TargaReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* TargaReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* TargaReader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        std::fprintf(stderr, "targa read: can't open input file %s\n", input.Name());
        return nullptr;
    }
    std::uint8_t headerBytes[kHeaderBytes];
    if (ImageFileRead(file.get(), headerBytes, kHeaderBytes) != kHeaderBytes) {
        Complain("targa read: error reading header information");
        return nullptr;
    }
    const TargaHeader header = ParseHeader(headerBytes);
    // Depths other than these have no whole-byte pixel; like an empty image they give no
    // result and no message.
    const std::uint8_t depth = header.depth;
    if (header.width == 0 || header.height == 0 ||
        !(depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32))
        return nullptr;

    std::uint64_t skip = header.idLength;
    if (header.colourMapLength != 0) {
        switch (header.colourMapEntryBits) {
            case 15:
            case 16:
                skip += std::uint64_t{header.colourMapLength} * 2;
                break;
            case 24:
                skip += std::uint64_t{header.colourMapLength} * 3;
                break;
            case 32:
                skip += std::uint64_t{header.colourMapLength} * 4;
                break;
            default:
                ComplainWithByte("targa read: bad map entry size: ", header.colourMapEntryBits);
                return nullptr;
        }
    }
    // The identification and colour map stay unread; the pixels start after them.
    ImageFileSeek(file.get(), static_cast<LONG>(skip), 1);
    const std::uint64_t pixelStart = kHeaderBytes + skip;

    const std::size_t bytesPerPixel = (depth + 7u) / 8u;
    const PixelLayout layout =
        depth == 32 ? kLayoutRgba : (depth == 8 ? kLayoutOneSample : kLayoutBgr);
    const WORD bits = static_cast<WORD>(bytesPerPixel * 8);
    const bool uncompressed = header.imageType == 2 || header.imageType == 3;
    const std::optional<ULONGLONG> pixelBytes =
        CheckedImageBytes(RowStride64(header.width, bits), header.height);
    if (pixelBytes && uncompressed) {
        // Rows the file cannot hold fail before any pixel memory is taken.
        if (ImageFileSize64(file.get()) <
            pixelStart + std::uint64_t{header.width} * header.height * bytesPerPixel) {
            Complain("targa read: read pixel data error");
            return nullptr;
        }
    }
    NewImageBuffer buffer = CreateImageBuffer({header.width, header.height}, bits, layout);
    if (!buffer) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return nullptr;
    }

    const std::size_t width = header.width;
    const std::size_t height = header.height;
    const std::size_t rowBytes = width * bytesPerPixel;
    const bool topOrigin = (header.descriptor & kOriginTop) != 0;
    const bool rightOrigin = (header.descriptor & kOriginRight) != 0;
    auto bufferRow = [&](std::size_t fileRow) {
        const std::size_t row = topOrigin ? height - 1 - fileRow : fileRow;
        return buffer->pixels + row * buffer->stride;
    };

    // File rows that received pixels; the others are still zero and need no reordering.
    std::size_t filledRows = height;
    switch (header.imageType) {
        case 2:  // uncompressed true colour
        case 3:  // uncompressed grey
            for (std::size_t fileRow = 0; fileRow < height; ++fileRow) {
                if (ImageFileRead(file.get(), bufferRow(fileRow), static_cast<DWORD>(rowBytes)) !=
                    rowBytes) {
                    Complain("targa read: read pixel data error");
                    return nullptr;
                }
            }
            break;
        case 10:    // run-length true colour
        case 11: {  // run-length grey
            const std::size_t pixelCount = width * height;
            const std::uint64_t longest = std::uint64_t{pixelCount} * (bytesPerPixel + 1);
            std::vector<std::uint8_t> coded;
            std::vector<std::uint8_t> work;
            // A packet's header byte gives at most 128 pixels, so the work area need not be
            // larger than the data can fill; the pixels beyond it stay zero.
            std::size_t reachable = pixelCount;
            // A packet holds at least one pixel per header byte, so the rest of the file is
            // read up to that length only.
            bool haveMemory = ImageFileReadUpTo(file.get(), coded, longest);
            try {
                if (haveMemory) {
                    if (coded.size() < pixelCount / 128 + 1)
                        reachable = coded.size() * 128;
                    work.assign(reachable * bytesPerPixel, 0);
                }
            } catch (const std::bad_alloc&) {
                haveMemory = false;
            }
            if (!haveMemory) {
                ReportImageError("2D Load", "Unable to allocate memory for image.\n");
                return nullptr;
            }
            const TargaRleResult decoded =
                DecodeTargaRle(coded.data(), coded.size(), bytesPerPixel, work.data(), reachable);
            if (!decoded.complete || reachable < pixelCount)
                Complain("targa read: read pixel data error");
            const std::size_t workBytes = work.size();
            filledRows = (workBytes + rowBytes - 1) / rowBytes;
            for (std::size_t fileRow = 0; fileRow < height; ++fileRow) {
                const std::size_t start = fileRow * rowBytes;
                if (start >= workBytes)
                    break;
                const std::size_t count =
                    workBytes - start < rowBytes ? workBytes - start : rowBytes;
                std::memcpy(bufferRow(fileRow), work.data() + start, count);
            }
            break;
        }
        default:
            ComplainWithByte("targa read: unsupported type: ", header.imageType);
            return nullptr;
    }

    for (std::size_t fileRow = 0; fileRow < filledRows && fileRow < height; ++fileRow) {
        std::uint8_t* pixels = bufferRow(fileRow);
        if (rightOrigin)
            MirrorRow(pixels, width, bytesPerPixel);
        // The file's blue, green, red, alpha become red, green, blue, alpha.
        if (depth == 32) {
            for (std::size_t x = 0; x < width; ++x, pixels += 4) {
                const std::uint8_t blue = pixels[0];
                pixels[0] = pixels[2];
                pixels[2] = blue;
            }
        }
    }
    return buffer.release();
}
