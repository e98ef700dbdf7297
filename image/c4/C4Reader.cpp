// C4Reader: a 128-byte header, a table of one entry per 512 x 512 tile, then each tile's bytes,
// raw or Group 4 coded, placed into a bottom-up 1-bit buffer.
#include "image/c4/C4Reader.h"

#include <algorithm>
#include <vector>

#include "image/core/BilevelTile.h"
#include "image/g4/Group4Decoder.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"
#include "platform/base/ByteCursor.h"

namespace {

// Turns a C4 image, from a path or from memory, into a 1-bit bottom-up buffer at 200 pixels per
// inch. Both entry points wrap their input in an ImageSource and share LoadFrom, which reads
// strictly forward: header, tile table, then the tile bytes in table order. Each tile is read into
// one work area, decoded into a second unless raw, and PlaceTile copies its visible part. Polarity
// is applied once at the end, over the whole buffer. Failures return null, and a partly filled
// buffer is released on the way out.
constexpr DWORD kHeaderSize = 128;
constexpr std::size_t kPolarityOffset = 40;
// Pixels as stored; any other polarity byte means the picture is stored inverted.
constexpr BYTE kPolarityAsStored = 0xFF;
// A raw tile holds its 512 rows as they are.
constexpr DWORD kRawTileLength = static_cast<DWORD>(kTileBytes);
constexpr float kC4Resolution = 200.0f;

struct TileEntry {
    bool raw;
    DWORD length;
};

// The vector is resized before the read, so a failed read still leaves it count bytes long; a
// count of 0 succeeds without touching the file.
bool ReadExactly(ImageFileHandle file, std::vector<BYTE>& bytes, DWORD count) {
    bytes.resize(count);
    return count == 0 || ImageFileRead(file, bytes.data(), count) == count;
}

// Copies the visible part of tile (tileRow, tileColumn) into the bottom-up buffer.
void PlaceTile(ImageBuffer& buffer, const BYTE* tile, LONG tileRow, LONG tileColumn) {
    const LONG top = tileRow * kTileSize;
    const LONG left = tileColumn * kTileSize;
    // Edge tiles reach past the image, so they are clipped. At height 600, tile row 1 has top 512
    // and 88 visible rows; its first lands in buffer row 600 - 1 - 512 = 87 and its last in row 0.
    const LONG rows = std::min<LONG>(kTileSize, buffer.height - top);
    // At width 1000, tile column 1 has left 512 and copies (488 + 7) / 8 = 61 of its 64 bytes.
    // left is a multiple of 512, so the copy starts on a whole byte.
    const std::size_t bytes =
        std::min<std::size_t>(kTileRowBytes, static_cast<std::size_t>(buffer.width - left + 7) / 8);
    for (LONG r = 0; r < rows; ++r) {
        BYTE* row =
            buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - (top + r)) * buffer.stride;
        std::copy_n(tile + static_cast<std::size_t>(r) * kTileRowBytes, bytes,
                    row + static_cast<std::size_t>(left) / 8);
    }
}

}  // namespace

ImageBuffer* C4Reader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* C4Reader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* C4Reader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("C4", "Unable to open file!\n");
        return nullptr;
    }
    std::vector<BYTE> header;
    DWORD headerSize = 0;
    WORD rows = 0;
    WORD rowBytes = 0;
    ByteCursor cursor;
    if (ReadExactly(file.get(), header, kHeaderSize)) {
        cursor = ByteCursor(header.data(), header.size());
        cursor.ReadU32LE(headerSize);
        cursor.ReadU16LE(rows);
        cursor.ReadU16LE(rowBytes);
    }
    // headerSize starts at 0, so a header that could not be read in full fails here just like a
    // wrong size field. Past this test header holds 128 bytes and the polarity index is in range.
    if (headerSize != kHeaderSize) {
        ReportImageError("C4", "not a C4 image file\n");
        return nullptr;
    }
    const BYTE polarity = header[kPolarityOffset];
    const LONG width = LONG{rowBytes} * 8;
    const LONG height = rows;

    NewImageBuffer buffer = CreateImageBuffer({width, height}, 1, kLayoutOneSample);
    if (!buffer) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return nullptr;
    }
    buffer->resolutionUnit = kResolutionPerInch;
    buffer->xResolution = kC4Resolution;
    buffer->yResolution = kC4Resolution;

    const LONG across = (width + kTileSize - 1) / kTileSize;
    const LONG down = (height + kTileSize - 1) / kTileSize;
    const DWORD tileCount = static_cast<DWORD>(across) * static_cast<DWORD>(down);
    std::vector<BYTE> tableBytes;
    if (!ReadExactly(file.get(), tableBytes, tileCount * 4)) {
        return nullptr;
    }
    std::vector<TileEntry> table;
    table.reserve(tileCount);
    DWORD workSize = kRawTileLength;
    cursor = ByteCursor(tableBytes.data(), tableBytes.size());
    for (DWORD i = 0; i < tileCount; ++i) {
        BYTE unused = 0;
        BYTE rawFlag = 0;
        WORD length = 0;
        cursor.ReadU8(unused);
        cursor.ReadU8(rawFlag);
        cursor.ReadU16LE(length);
        // Only a tile of exactly the raw size may be raw; any other length is coded.
        table.push_back({rawFlag != 0 && length == kRawTileLength, length});
        // Lengths are 16-bit, so a coded tile may take up to 65535 bytes, more than the 32768 of a
        // raw one; the read area must fit the longest, the decode area at least one full tile.
        workSize = std::max<DWORD>(workSize, length);
    }

    std::vector<BYTE> readArea(workSize);
    std::vector<BYTE> decodeArea(workSize);
    bool shortDecodeReported = false;
    for (LONG i = 0; i < down; ++i) {
        for (LONG j = 0; j < across; ++j) {
            const TileEntry& entry = table[static_cast<std::size_t>(i * across + j)];
            // The table holds lengths but no offsets, so each tile's bytes must be consumed in
            // turn, or the tiles after it would be read from the wrong place.
            if (entry.length > 0 &&
                ImageFileRead(file.get(), readArea.data(), entry.length) != entry.length) {
                return nullptr;
            }
            const BYTE* tile = readArea.data();
            if (!entry.raw) {
                // Whatever the decoder leaves unwritten stays set.
                std::fill_n(decodeArea.begin(), kTileBytes, BYTE{0xFF});
                const std::size_t produced = DecodeGroup4(readArea.data(), entry.length, kTileSize,
                                                          kTileSize, decodeArea.data(), kTileBytes);
                if (produced != kTileBytes && !shortDecodeReported) {
                    // Once per load: a damaged file may hold thousands of such tiles.
                    ReportImageError("C4", "%d bytes returned from decompressor, %d expected.\n",
                                     static_cast<int>(produced), static_cast<int>(kTileBytes));
                    shortDecodeReported = true;
                }
                tile = decodeArea.data();
            }
            PlaceTile(*buffer, tile, i, j);
        }
    }

    if (polarity != kPolarityAsStored) {
        InvertMonoImage(buffer.get());
    }
    buffer->mostlyZero = polarity != 0 ? 1 : 0;
    return buffer.release();
}
