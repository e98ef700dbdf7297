// The tiled bilevel store: tiles decoded on demand into the shared cache, least recently used
// slots written back with Group 4 (checked by libtiff), inversion, background tiles and the
// mostly-zero sampler.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "image/core/ImageBuffer.h"
#include "image/tiled/TileCache.h"
#include "tests/image/support/LibtiffGroup4.h"
#include "tests/support/MessageCapture.h"

namespace {

// A layout-7 buffer released at the end of the test.
struct TiledBuffer {
    TiledBuffer(LONG width, LONG height)
        : buffer(new ImageBuffer({width, height}, 1, kLayoutTiledBilevel)) {
        ++buffer->refCount;
    }
    ~TiledBuffer() { buffer->Release(); }
    ImageBuffer* operator->() const { return buffer; }
    ImageBuffer* buffer;
};

std::vector<BYTE> TileOf(unsigned seed) {
    std::vector<BYTE> pixels = testsupport::MakeTextPage(512, 512, seed);
    for (std::size_t i = 0; i < 64 * 40; ++i) {
        pixels[i] = static_cast<BYTE>(seed + i);  // no two tiles alike, even in the margins
    }
    return pixels;
}

std::vector<BYTE> CopyOfTile(TiledBuffer& image, LONG column, LONG row) {
    const BYTE* tile = image->GetTile(column, row);
    return tile == nullptr ? std::vector<BYTE>{} : std::vector<BYTE>(tile, tile + kTileBytes);
}

TEST(TiledStore, PreparesTheGridFromTheStrideAndHeight) {
    TiledBuffer image(1000, 700);  // stride 128: 2 x 2 tiles
    EXPECT_EQ(image->allocationFailed, 0u);
    EXPECT_EQ(image->tiles.tilesAcross, 2);
    EXPECT_EQ(image->tiles.tilesDown, 2);
    EXPECT_EQ(image->tiles.cacheSlots, std::vector<int>(4, -1));
    EXPECT_EQ(image->paletteCount, 2);
    EXPECT_EQ(TileCache::Instance().SlotCount(), kInitialTileSlots);
    EXPECT_EQ(image->GetTile(2, 0), nullptr);
    EXPECT_EQ(image->GetTile(0, -1), nullptr);

    ImageBuffer* eightBits = new ImageBuffer({1000, 700}, 8, kLayoutTiledBilevel);
    EXPECT_EQ(eightBits->stride, 0u);
    EXPECT_EQ(eightBits->GetRow(0), nullptr);
    EXPECT_EQ(eightBits->GetTile(0, 0), nullptr);
    eightBits->Release();
}

TEST(TiledStore, TheLastTiledBufferFreesTheCache) {
    {
        TiledBuffer first(600, 600);
        TiledBuffer second(600, 600);
        ASSERT_NE(first->GetTile(0, 0), nullptr);
        ASSERT_NE(second->GetTile(1, 1), nullptr);
    }
    EXPECT_EQ(TileCache::Instance().SlotCount(), 0u);
    // A later buffer starts a fresh cache.
    TiledBuffer again(600, 600);
    EXPECT_EQ(TileCache::Instance().SlotCount(), kInitialTileSlots);
    EXPECT_EQ(CopyOfTile(again, 1, 1), std::vector<BYTE>(kTileBytes, 0x00));
}

TEST(TiledStore, LeastRecentlyUsedTilesAreWrittenBackAndDecodedAgain) {
    TiledBuffer image(512 * 101, 512);  // 101 tiles in one row
    const std::vector<BYTE> first = TileOf(1);
    image->PutTile(0, 0, first.data());
    for (LONG column = 1; column <= 100; ++column) {
        ASSERT_NE(image->GetTile(column, 0), nullptr);
    }
    // The 101st tile took the first tile's slot: written back, with its flags cleared.
    EXPECT_EQ(image->tiles.cacheSlots[0], -1);
    EXPECT_GE(image->tiles.cacheSlots[100], 0);
    ASSERT_GT(image->tiles.codedLengths[0], 0u);
    EXPECT_EQ(image->tiles.tileFlags[0], 0);
    const std::vector<BYTE> coded(
        image->tiles.codedTiles[0].begin(),
        image->tiles.codedTiles[0].begin() + image->tiles.codedLengths[0]);
    EXPECT_TRUE(testsupport::LibtiffDecodeGroup4(coded, 512, 512) == first);
    // Touching it again decodes it afresh, and pushes out the least recently used one (tile 1).
    EXPECT_TRUE(CopyOfTile(image, 0, 0) == first);
    EXPECT_EQ(image->tiles.cacheSlots[1], -1);
    // Tile 1 was clean: it went without a write-back.
    EXPECT_EQ(image->tiles.codedLengths[1], 0u);
}

TEST(TiledStore, AFailedWriteBackKeepsTheTileInItsSlot) {
    TiledBuffer image(512 * 101, 512);
    const std::vector<BYTE> first = TileOf(1);
    image->PutTile(0, 0, first.data());
    MessageCapture boxes;
    TileCache::Instance().SetWorkAreaBytes(64);  // far too small for any busy tile
    for (LONG column = 1; column <= 100; ++column) {
        ASSERT_NE(image->GetTile(column, 0), nullptr);
    }
    TileCache::Instance().SetWorkAreaBytes(0);
    EXPECT_EQ(boxes.Lines(),
              std::vector<std::string>{"ZELImage: g4TileData|Serious error in image compression."});
    // The dirty tile kept its slot and its changes; the next one in line (clean) gave way.
    EXPECT_GE(image->tiles.cacheSlots[0], 0);
    EXPECT_EQ(image->tiles.codedLengths[0], 0u);
    EXPECT_EQ(image->tiles.cacheSlots[1], -1);
    EXPECT_TRUE(CopyOfTile(image, 0, 0) == first);
}

TEST(TiledStore, RowSpansReadAndWriteAcrossTiles) {
    TiledBuffer image(1100, 600);  // stride 140: 3 x 2 tiles
    std::vector<BYTE> row(image->stride);
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = static_cast<BYTE>(i * 7 + 1);
    }
    image->PutRow(row.data(), 520);
    const BYTE* read = image->GetRow(520);
    ASSERT_NE(read, nullptr);
    // Bytes up to the last pixel's byte (1099 / 8 = 137) are stored; the rest are not part of
    // the span.
    EXPECT_TRUE(std::equal(row.begin(), row.begin() + 138, read));
    // Tile row 1, tile row offset 8.
    EXPECT_EQ(image->GetTile(1, 1)[8 * 64 + 0], row[64]);

    // A span from x 80 to 600 covers bytes 10 to 75 only.
    std::vector<BYTE> other(image->stride, 0xEE);
    image->PutRow(other.data(), 3, 80, 600);
    const BYTE* partial = image->GetRow(3);
    EXPECT_EQ(partial[9], 0x00);
    EXPECT_EQ(partial[10], 0xEE);
    EXPECT_EQ(partial[75], 0xEE);
    EXPECT_EQ(partial[76], 0x00);

    // GetRow alternates between two row buffers, so two rows can be held at once.
    const BYTE* a = image->GetRow(520);
    const BYTE* b = image->GetRow(3);
    EXPECT_NE(a, b);
    EXPECT_EQ(a[0], row[0]);
    EXPECT_EQ(b[10], 0xEE);

    // Row flag bit 0 stores image row r as row height - 1 - r.
    image->tiles.rowFlags = 1;
    EXPECT_EQ(image->GetRow(600 - 1 - 520)[1], row[1]);
}

TEST(TiledStore, ASpanWiderThanTheCacheGrowsIt) {
    TiledBuffer image(512 * 150, 8);
    std::vector<BYTE> row(image->stride, 0x5A);
    image->PutRow(row.data(), 7);
    EXPECT_GE(TileCache::Instance().SlotCount(), 150u);
    const BYTE* read = image->GetRow(7);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::equal(row.begin(), row.end(), read));
}

TEST(TiledStore, CodedTilesReplaceCachedCopiesAndFollowTheirFlags) {
    TiledBuffer image(512, 512);
    const std::vector<BYTE> wanted = TileOf(4);
    image->PutTile(0, 0, TileOf(5).data());  // cached and dirty, then dropped unwritten

    // Stored with row combining: the coded rows are the differences of the wanted rows.
    std::vector<BYTE> differences = wanted;
    for (std::size_t i = kTileBytes - 1; i >= 64; --i) {
        differences[i] = static_cast<BYTE>(wanted[i] ^ wanted[i - 64]);
    }
    const std::vector<BYTE> coded = testsupport::LibtiffEncodeGroup4(differences, 512, 512);
    image->PutCodedTile(0, 0, coded.data(), static_cast<DWORD>(coded.size()), kTileCombineRows);
    EXPECT_EQ(image->tiles.cacheSlots[0], -1);
    EXPECT_GE(image->tiles.codedCapacities[0], coded.size());
    EXPECT_TRUE(CopyOfTile(image, 0, 0) == wanted);

    // Inverted as well.
    image->PutCodedTile(0, 0, coded.data(), static_cast<DWORD>(coded.size()),
                        kTileCombineRows | kTileInvert);
    std::vector<BYTE> inverted = wanted;
    for (BYTE& b : inverted) {
        b = static_cast<BYTE>(~b);
    }
    EXPECT_TRUE(CopyOfTile(image, 0, 0) == inverted);

    image->PutCodedTile(1, 0, coded.data(), 10, 0);  // outside the grid: ignored
    image->PutTile(0, 1, wanted.data());
    EXPECT_EQ(image->tiles.codedLengths[0], coded.size());
}

TEST(TiledStore, BackgroundTilesFollowTheFlagAndInversion) {
    const struct {
        BYTE mostlyZero;
        BYTE background;
    } cases[] = {{1, 0x00}, {0, 0xFF}};
    for (const auto& test : cases) {
        TiledBuffer image(1024, 512);
        image->mostlyZero = test.mostlyZero;
        EXPECT_EQ(CopyOfTile(image, 0, 0), std::vector<BYTE>(kTileBytes, test.background));
        // Inverting reaches never-written tiles too, cached (0) or not (1).
        InvertMonoImage(image.buffer);
        const std::vector<BYTE> inverted(kTileBytes, static_cast<BYTE>(~test.background));
        EXPECT_EQ(CopyOfTile(image, 0, 0), inverted);
        EXPECT_EQ(CopyOfTile(image, 1, 0), inverted);
    }
}

TEST(TiledStore, InvertingTwiceRestoresEveryTile) {
    TiledBuffer image(512 * 120, 512);
    for (LONG column = 0; column < 120; ++column) {
        image->PutTile(column, 0, TileOf(static_cast<unsigned>(column)).data());
    }
    // Tiles 0 to 19 are now coded, 20 to 119 cached and dirty.
    EXPECT_EQ(image->tiles.cacheSlots[0], -1);
    InvertMonoImage(image.buffer);
    InvertMonoImage(image.buffer);
    for (LONG column = 0; column < 120; ++column) {
        ASSERT_TRUE(CopyOfTile(image, column, 0) == TileOf(static_cast<unsigned>(column)))
            << column;
    }
}

TEST(TiledStore, MostlyZeroSamplesOnlyTheImageRowsOfTheLastTileRow) {
    std::vector<BYTE> paddingBlack(kTileBytes, 0xFF);
    std::fill(paddingBlack.begin(), paddingBlack.begin() + 8 * 64, 0x00);
    const std::vector<BYTE> black(kTileBytes, 0xFF);
    // 512 x 520: the last tile row holds 8 image rows, all white; its padding does not count.
    TiledBuffer shortLast(512, 520);
    shortLast->PutTile(0, 1, paddingBlack.data());
    EXPECT_TRUE(IsMonoImageMostlyZero(shortLast.buffer));
    // 512 x 1536: the last tile row is whole and sampled; a black tile there counts.
    TiledBuffer wholeLast(512, 1536);
    wholeLast->PutTile(0, 2, black.data());
    EXPECT_FALSE(IsMonoImageMostlyZero(wholeLast.buffer));
    // Tile row 1 is not sampled.
    TiledBuffer unsampled(512, 1536);
    unsampled->PutTile(0, 1, black.data());
    EXPECT_TRUE(IsMonoImageMostlyZero(unsampled.buffer));
}

}  // namespace
