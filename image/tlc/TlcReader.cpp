// TlcReader: a text header, a table of tile offsets and bit lengths, and run-length coded tiles
// placed on a grid that may start left of and above the image; damaged tiles are kept as far as
// they decode and counted.
#include "image/tlc/TlcReader.h"

#include <algorithm>
#include <new>
#include <vector>

#include "image/core/BilevelTile.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"
#include "image/tlc/TlcHeader.h"
#include "image/tlc/TlcTileStream.h"

namespace {

// Copies the part of tile (tileRow j, tileColumn k) that lies inside the image into the
// bottom-up buffer; a tile wholly outside the image copies nothing.
void PlaceTile(ImageBuffer& buffer, const TlcHeader& header, const BYTE* tile, LONG j, LONG k) {
    const long long top = static_cast<long long>(header.tileHeight) * j - header.originY;
    const long long left = static_cast<long long>(header.tileWidth) * k - header.originX;
    const long long firstRow = std::max(top, 0LL);
    const long long lastRow = std::min(top + header.tileHeight - 1, buffer.height - 1LL);
    // Columns are whole bytes: the origin and the tile width are multiples of 8.
    const long long firstColumn = std::max(left, 0LL);
    const long long lastColumn = std::min(left + header.tileWidth - 1, buffer.width - 1LL);
    if (firstRow > lastRow || firstColumn > lastColumn) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>((lastColumn - firstColumn + 8) / 8);
    const std::size_t skip = static_cast<std::size_t>((firstColumn - left) / 8);
    const std::size_t target = static_cast<std::size_t>(firstColumn / 8);
    for (long long y = firstRow; y <= lastRow; ++y) {
        const BYTE* source = tile + static_cast<std::size_t>(y - top) * kTileRowBytes + skip;
        BYTE* row = buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - y) * buffer.stride;
        std::copy_n(source, bytes, row + target);
    }
}

}  // namespace

ImageBuffer* TlcReader::Load(LPCSTR path) {
    return LoadFrom(ImageSource::File(path));
}

ImageBuffer* TlcReader::LoadFromMemory(const void* data, std::size_t size) {
    return LoadFrom(ImageSource::Memory(data, size));
}

ImageBuffer* TlcReader::LoadFrom(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("TLC", "Unable to open file.\n");
        return nullptr;
    }
    std::vector<BYTE> headerBytes(kTlcHeaderBytes);
    const DWORD headerRead =
        ImageFileRead(file.get(), headerBytes.data(), static_cast<DWORD>(headerBytes.size()));
    if (!HasTlcSignature(headerBytes.data(), headerRead)) {
        return nullptr;
    }
    const TlcHeader header = ParseTlcHeader(headerBytes.data(), headerRead);
    if (!IsUsableTlcHeader(header)) {
        return nullptr;
    }

    NewImageBuffer buffer = CreateImageBuffer({header.width, header.height}, 1, kLayoutOneSample);
    if (!buffer) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return nullptr;
    }
    buffer->resolutionUnit = kResolutionPerInch;
    buffer->xResolution = static_cast<FLOAT>(header.density);
    buffer->yResolution = static_cast<FLOAT>(header.density);

    // The data runs from offset 512 to the miniview offset or the end of the file, whichever
    // comes first.
    const long long fileSize = ImageFileSize(file.get());
    const long long dataEnd =
        header.miniviewOffset > 0 ? std::min(header.miniviewOffset, fileSize) : fileSize;
    if (header.miniviewOffset < 0 || dataEnd < static_cast<long long>(kTlcDataOffset)) {
        return nullptr;
    }
    // Memory for the data, the table and the tile area may run out: that is a failed load.
    std::vector<BYTE> data;
    std::vector<TlcTileEntry> table;
    std::vector<BYTE> tile;
    try {
        data.resize(static_cast<std::size_t>(dataEnd) - kTlcDataOffset);
        ImageFileSeek(file.get(), static_cast<LONG>(kTlcDataOffset), 0);
        if (!data.empty() && ImageFileRead(file.get(), data.data(),
                                           static_cast<DWORD>(data.size())) != data.size()) {
            return nullptr;
        }
        const long long tableStart =
            header.tableBitOffset / 8 - static_cast<long long>(kTlcDataOffset);
        const std::size_t tileCount = static_cast<std::size_t>(header.tilesAcross) *
                                      static_cast<std::size_t>(header.tilesDown);
        if (tableStart < 0 ||
            !ReadTlcTileTable(data.data(), data.size(), static_cast<std::size_t>(tableStart),
                              tileCount, table)) {
            return nullptr;
        }
        tile.resize(kTlcTileBytes);
    } catch (const std::bad_alloc&) {
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return nullptr;
    }

    int damaged = 0;
    for (LONG j = 0; j < header.tilesDown; ++j) {
        for (LONG k = 0; k < header.tilesAcross; ++k) {
            const TlcTileEntry& entry =
                table[static_cast<std::size_t>(j) * static_cast<std::size_t>(header.tilesAcross) +
                      static_cast<std::size_t>(k)];
            if (!DecodeTlcTile(data.data(), data.size(), entry, tile.data(),
                               static_cast<std::size_t>(header.tileHeight))) {
                ++damaged;
            }
            PlaceTile(*buffer, header, tile.data(), j, k);
        }
    }

    InvertMonoImage(buffer.get());
    buffer->mostlyZero = IsMonoImageMostlyZero(buffer.get()) ? 1 : 0;
    file.reset();
    if (damaged > 0) {
        ReportImageError("TLC",
                         "During the load process, %d damaged tiles were detected and ignored.\n",
                         damaged);
    }
    return buffer.release();
}
