// The tiled bilevel store (layout 7): a grid of 512 x 512 tiles kept Group 4 coded and decoded
// on demand into the library-wide tile cache, reached through the buffer's row and tile calls.
#include <algorithm>
#include <new>

#include "image/core/ImageBuffer.h"
#include "image/core/SizeLimits.h"
#include "image/tiled/TileCache.h"
#include "image/tiled/TiledStorage.h"

namespace {

// Checks registration as well as the layout. AddUser is the last step of PrepareTiledStorage, so a
// layout-7 buffer whose preparation failed is turned away by the functions that ask here first.
bool HasTiledStorage(const ImageBuffer& buffer) {
    return buffer.layout == kLayoutTiledBilevel && TileCache::Instance().IsUser(buffer);
}

// The index of tile (column, row), or nothing outside the grid.
bool TileIndex(const ImageBuffer& buffer, LONG column, LONG row, std::size_t& index) {
    const TiledStorage& tiles = buffer.tiles;
    if (!HasTiledStorage(buffer) || column < 0 || row < 0 || column >= tiles.tilesAcross ||
        row >= tiles.tilesDown) {
        return false;
    }
    // With 3 tiles across, column 2 of row 1 is 1 * 3 + 2 = 5.
    index = static_cast<std::size_t>(row) * static_cast<std::size_t>(tiles.tilesAcross) +
            static_cast<std::size_t>(column);
    return true;
}

void FreeStorage(TiledStorage& tiles) {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::vector<BYTE>>().swap(tiles.codedTiles);
    std::vector<DWORD>().swap(tiles.codedLengths);
    std::vector<DWORD>().swap(tiles.codedCapacities);
    std::vector<BYTE>().swap(tiles.tileFlags);
    std::vector<int>().swap(tiles.cacheSlots);
    std::vector<BYTE>().swap(tiles.rowBuffers[0]);
    std::vector<BYTE>().swap(tiles.rowBuffers[1]);
    tiles.tilesAcross = 0;
    tiles.tilesDown = 0;
}

// Copies the bytes firstX / 8 to lastX / 8 of a row from source into the tiles (write) or from
// the tiles into target; both are whole rows indexed from byte 0. The span walks the tiles of
// that tile row from the left; false when it leaves the grid.
bool RowSpan(ImageBuffer& buffer, LONG row, LONG firstX, LONG lastX, const BYTE* source,
             BYTE* target) {
    if (!HasTiledStorage(buffer) || row < 0 || row >= buffer.height ||
        (source == nullptr && target == nullptr)) {
        return false;
    }
    TiledStorage& tiles = buffer.tiles;
    // A lastX of 0 or less, or past the last pixel, means "to the end of the row"; 0 does not
    // select just the first pixel.
    if (lastX <= 0 || lastX >= buffer.width) {
        lastX = buffer.width - 1;
    }
    firstX = std::max<LONG>(firstX, 0);
    // An empty span succeeds, so TiledGetRow then returns its row buffer unchanged.
    if (firstX > lastX) {
        return true;
    }
    // Flipped after the range check, so it stays in range: at height 100, row 0 becomes 99.
    if ((tiles.rowFlags & 1u) != 0) {
        row = buffer.height - 1 - row;
    }
    // Whole bytes are moved, without masking: a span from 5 to 9 covers bytes 0 and 1, so a write
    // also replaces pixels 0 to 4 and 10 to 15.
    const std::size_t firstByte = static_cast<std::size_t>(firstX) / 8;
    const std::size_t lastByte = static_cast<std::size_t>(lastX) / 8;
    const std::size_t tileRow = static_cast<std::size_t>(row) / kTileSize;
    const std::size_t rowInTile = static_cast<std::size_t>(row) % kTileSize;
    const std::size_t firstTile = firstByte / kTileRowBytes;
    const std::size_t lastTile = lastByte / kTileRowBytes;
    TileCache& cache = TileCache::Instance();
    cache.EnsureSlots(lastTile - firstTile + 1);
    for (std::size_t column = firstTile; column <= lastTile; ++column) {
        // Columns to the left are already copied by now, so a false result can leave the row
        // partly done.
        if (column >= static_cast<std::size_t>(tiles.tilesAcross)) {
            return false;
        }
        const std::size_t index = tileRow * static_cast<std::size_t>(tiles.tilesAcross) + column;
        // Touch, not TouchForOverwrite, even when writing: the span changes one row at most, and
        // the tile's other rows must keep their decoded content.
        BYTE* tile = cache.Touch(buffer, index);
        // The span is clipped to this tile. With 64-byte tile rows, bytes 60 to 70 give 60 to 63
        // in column 0 and 64 to 70 in column 1.
        const std::size_t from = std::max(firstByte, column * kTileRowBytes);
        const std::size_t to = std::min(lastByte, column * kTileRowBytes + kTileRowBytes - 1);
        BYTE* tileBytes = tile + rowInTile * kTileRowBytes + (from - column * kTileRowBytes);
        if (source != nullptr) {
            std::copy(source + from, source + to + 1, tileBytes);
            cache.MarkDirty(buffer, index);
        } else {
            std::copy(tileBytes, tileBytes + (to - from + 1), target + from);
        }
    }
    return true;
}

}  // namespace

bool PrepareTiledStorage(ImageBuffer& buffer) {
    TiledStorage& tiles = buffer.tiles;
    // Rounded up from the stride, not the width: a stride of 132 bytes needs 3 tiles of 64.
    const ULONGLONG across = (ULONGLONG{buffer.stride} + kTileRowBytes - 1) / kTileRowBytes;
    const ULONGLONG down =
        (static_cast<ULONGLONG>(std::max<LONG>(buffer.height, 0)) + kTileSize - 1) / kTileSize;
    // The per-tile bookkeeping is kept within the library's memory limit too.
    const auto count = CheckedImageBytes(across, down);
    if (!count || *count > kMaxImageBytes / 64) {
        return false;
    }
    try {
        const std::size_t tileCount = static_cast<std::size_t>(*count);
        tiles.codedTiles.resize(tileCount);
        tiles.codedLengths.assign(tileCount, 0);
        tiles.codedCapacities.assign(tileCount, 0);
        tiles.tileFlags.assign(tileCount, 0);
        // Slot 0 is a real slot, so "not cached" has to be -1.
        tiles.cacheSlots.assign(tileCount, -1);
        tiles.rowBuffers[0].assign(buffer.stride, 0);
        tiles.rowBuffers[1].assign(buffer.stride, 0);
    } catch (const std::bad_alloc&) {
        // Some vectors may already have their full size; a failed preparation keeps none of them.
        FreeStorage(tiles);
        return false;
    }
    tiles.tilesAcross = static_cast<LONG>(across);
    tiles.tilesDown = static_cast<LONG>(down);
    TileCache::Instance().AddUser(buffer);
    return true;
}

void ReleaseTiledStorage(ImageBuffer& buffer) {
    if (!HasTiledStorage(buffer)) {
        return;
    }
    // The cache must let go of its slots while cacheSlots still exists, so this comes before
    // FreeStorage.
    TileCache::Instance().RemoveUser(buffer);
    FreeStorage(buffer.tiles);
}

// The result of RowSpan is dropped: a bad row or null rowBytes changes nothing and is not
// reported.
void TiledPutRow(ImageBuffer& buffer, const BYTE* rowBytes, LONG row, LONG firstX, LONG lastX) {
    RowSpan(buffer, row, firstX, lastX, rowBytes, nullptr);
}

BYTE* TiledGetRow(ImageBuffer& buffer, LONG row, LONG firstX, LONG lastX) {
    if (!HasTiledStorage(buffer)) {
        return nullptr;
    }
    // Two buffers alternate, so a returned row survives the next GetRow on this buffer but can be
    // overwritten by the one after. Bytes outside the requested span are left from earlier calls.
    std::vector<BYTE>& rowBuffer = buffer.tiles.rowBuffers[buffer.tiles.rowAccessCounter & 1u];
    if (!RowSpan(buffer, row, firstX, lastX, nullptr, rowBuffer.data())) {
        return nullptr;
    }
    return rowBuffer.data();
}

void InvertTiles(ImageBuffer& buffer) {
    if (!HasTiledStorage(buffer)) {
        return;
    }
    TiledStorage& tiles = buffer.tiles;
    TileCache& cache = TileCache::Instance();
    for (std::size_t index = 0; index < tiles.tileFlags.size(); ++index) {
        // XOR leaves the combine bit alone, and a second inversion restores the flag. Tiles that
        // are not cached need no decoding here.
        tiles.tileFlags[index] = static_cast<BYTE>(tiles.tileFlags[index] ^ kTileInvert);
        // The cached copy is inverted now; once written back its flags are cleared.
        if (BYTE* tile = cache.CachedTile(buffer, index); tile != nullptr) {
            for (std::size_t i = 0; i < kTileBytes; ++i) {
                tile[i] = static_cast<BYTE>(~tile[i]);
            }
            cache.MarkDirty(buffer, index);
        }
    }
}

bool IsTiledImageMostlyZero(ImageBuffer& buffer) {
    if (!HasTiledStorage(buffer)) {
        return false;
    }
    const TiledStorage& tiles = buffer.tiles;
    ULONGLONG setBits = 0;
    // Every second tile in both directions is sampled, about a quarter of a large grid.
    for (LONG row = 0; row < tiles.tilesDown; row += 2) {
        // In the last tile row only the rows inside the image count.
        const LONG rowsInImage = std::min<LONG>(kTileSize, buffer.height - kTileSize * row);
        // At height 1100, tile row 2 has 1100 - 1024 = 76 rows to count.
        const std::size_t bytes = kTileRowBytes * static_cast<std::size_t>(rowsInImage);
        for (LONG column = 0; column < tiles.tilesAcross; column += 2) {
            const BYTE* tile = buffer.GetTile(column, row);
            for (std::size_t i = 0; tile != nullptr && i < bytes; ++i) {
                setBits += static_cast<ULONGLONG>(__builtin_popcount(tile[i]));
            }
        }
    }
    // Widened before multiplying, since 65536 x 65536 pixels would overflow 32 bits.
    const ULONGLONG area =
        static_cast<ULONGLONG>(buffer.width) * static_cast<ULONGLONG>(buffer.height);
    // An eighth of the whole area is about half of a quarter sample: 1024 x 1024 samples one tile
    // of 262144 bits against a limit of 131072.
    return setBits < area / 8;
}

void ImageBuffer::PutTile(LONG tileColumn, LONG tileRow, const BYTE* tileBytes) {
    std::size_t index = 0;
    if (tileBytes == nullptr || !TileIndex(*this, tileColumn, tileRow, index)) {
        return;
    }
    TileCache& cache = TileCache::Instance();
    // All kTileBytes are replaced, so decoding the old tile would be wasted. Rows are taken in
    // stored order; rowFlags is not applied.
    BYTE* tile = cache.TouchForOverwrite(*this, index);
    std::copy(tileBytes, tileBytes + kTileBytes, tile);
    cache.MarkDirty(*this, index);
}

void ImageBuffer::PutCodedTile(LONG tileColumn, LONG tileRow, const BYTE* codedBytes, DWORD length,
                               DWORD flags) {
    std::size_t index = 0;
    if ((codedBytes == nullptr && length > 0) || !TileIndex(*this, tileColumn, tileRow, index)) {
        return;
    }
    // Must come first: a cached copy would go on serving the old pixels and, if dirty, could later
    // be coded over the new bytes.
    TileCache::Instance().Drop(*this, index);
    std::vector<BYTE>& block = tiles.codedTiles[index];
    // The block only grows. Putting 600 bytes into a block of 900 leaves length 600 and capacity
    // 900, so codedLengths, not the block's size, tells how much is valid.
    if (block.size() < length) {
        block.resize(length);
    }
    std::copy(codedBytes, codedBytes + length, block.begin());
    tiles.codedLengths[index] = length;
    tiles.codedCapacities[index] = static_cast<DWORD>(block.size());
    // Replaces the old flags, so an earlier InvertTiles does not carry over to the new tile.
    tiles.tileFlags[index] = static_cast<BYTE>(flags);
}

BYTE* ImageBuffer::GetTile(LONG tileColumn, LONG tileRow) {
    std::size_t index = 0;
    if (!TileIndex(*this, tileColumn, tileRow, index)) {
        return nullptr;
    }
    // The pointer leads into a shared cache slot, so use it before further tile or row calls can
    // reuse that slot. Changes made through it are not marked dirty here.
    return TileCache::Instance().Touch(*this, index);
}
