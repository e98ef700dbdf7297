// The TLC universal code and tile streams: values, invalid counts, and damaged tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/tlc/TlcTileStream.h"
#include "tests/image/support/TlcFileBuilder.h"

namespace {

using testsupport::TlcBitWriter;

struct NumberCase {
    const char* bits;
    bool valid;
    std::uint64_t value;
};

TEST(TlcNumbers, ReadsTheUniversalCodeAndRefusesLargeCounts) {
    const std::vector<NumberCase> cases = {
        {"0", true, 0},
        {"1 0", true, 1},
        {"1 1 0 0", true, 2},
        {"1 1 0 1", true, 3},
        {"1 1 1 0 1 101", true, 13},  // count 3, bits 1 0 1: 8 + 1 + 4
        {"", false, 0},
        {"1", false, 0},
        {"1 1 0", false, 0},
        // Count 32 (coded 1 1 1 1 0, bits 0 | 1 0 | 0 0 0 0 0): invalid, however many bits follow.
        {"1 1 1 1 1 0 0 10 00000 00000000000000000000000000000000", false, 0},
        // A long run of 1 bits is refused without nesting.
        {"11111111111111111111111111111111111111111111111111111111111111110", false, 0},
    };
    for (const NumberCase& test : cases) {
        SCOPED_TRACE(test.bits);
        TlcBitWriter writer;
        writer.Bits(test.bits);
        TlcBitReader reader(writer.Bytes().data(), writer.Bytes().size(), 0, writer.BitCount());
        std::uint64_t value = 99;
        EXPECT_EQ(reader.ReadNumber(value), test.valid);
        if (test.valid) {
            EXPECT_EQ(value, test.value);
        }
    }
}

TEST(TlcNumbers, RoundTripsUpToTheLargestCount) {
    const std::uint64_t values[] = {0,  1,     2,     7,      8,        31,
                                    32, 65535, 65536, 262143, 1u << 31, 0xFFFFFFFFull};
    TlcBitWriter writer;
    for (std::uint64_t value : values) {
        writer.Number(value);
    }
    TlcBitReader reader(writer.Bytes().data(), writer.Bytes().size(), 0, writer.BitCount());
    for (std::uint64_t value : values) {
        std::uint64_t read = 0;
        ASSERT_TRUE(reader.ReadNumber(read));
        EXPECT_EQ(read, value);
    }
    std::uint64_t extra = 0;
    EXPECT_FALSE(reader.ReadNumber(extra));  // the bit limit holds
}

std::vector<BYTE> Diagonal() {
    std::vector<BYTE> tile(kTlcTileBytes, 0);
    for (std::size_t row = 0; row < 512; ++row) {
        tile[row * 64 + row / 8] = static_cast<BYTE>(0x80u >> (row % 8));
    }
    return tile;
}

TEST(TlcTiles, DecodesAStreamToTheTileItWasMadeFrom) {
    const std::vector<BYTE> wanted = Diagonal();
    std::uint64_t bits = 0;
    std::vector<BYTE> data(3, 0x55);  // the stream need not start the data
    const std::vector<BYTE> stream = testsupport::TlcTileStream(wanted, &bits);
    data.insert(data.end(), stream.begin(), stream.end());
    std::vector<BYTE> tile(kTlcTileBytes, 0xEE);
    EXPECT_TRUE(DecodeTlcTile(data.data(), data.size(), {3, bits}, tile.data()));
    EXPECT_TRUE(tile == wanted);
}

TEST(TlcTiles, DamagedTilesKeepWhatWasDecoded) {
    const std::vector<BYTE> wanted = Diagonal();
    std::uint64_t bits = 0;
    const std::vector<BYTE> stream = testsupport::TlcTileStream(wanted, &bits);

    // The stream cut halfway: rows 0 to 254 are the wanted ones, later rows are not combined.
    std::vector<BYTE> tile(kTlcTileBytes);
    EXPECT_FALSE(DecodeTlcTile(stream.data(), stream.size(), {0, bits / 2}, tile.data()));
    EXPECT_TRUE(std::equal(tile.begin(), tile.begin() + 255 * 64, wanted.begin()));
    EXPECT_FALSE(std::equal(tile.begin(), tile.end(), wanted.begin()));

    // The same stream cut by the end of the data instead of its length.
    std::vector<BYTE> half(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
    EXPECT_FALSE(DecodeTlcTile(half.data(), half.size(), {0, bits}, tile.data()));

    // A stream that lies outside the data is damaged and leaves a clear tile.
    EXPECT_FALSE(DecodeTlcTile(stream.data(), stream.size(), {stream.size(), bits}, tile.data()));
    EXPECT_TRUE(std::all_of(tile.begin(), tile.end(), [](BYTE b) { return b == 0; }));

    // A set run longer than the tile is cut at its end and the tile counts as damaged; the rows
    // are combined as far as the cut, here all of them.
    TlcBitWriter writer;
    writer.Number(1);
    writer.Number(kTlcTileBits + 100);
    EXPECT_FALSE(DecodeTlcTile(writer.Bytes().data(), writer.Bytes().size(), {0, writer.BitCount()},
                               tile.data()));
    EXPECT_EQ(tile[0], 0xFF);
    EXPECT_EQ(tile[64], 0x00);
    EXPECT_EQ(tile[128], 0xFF);
}

TEST(TlcTiles, ASmallDeclaredTileCostsOnlyItsOwnRows) {
    // One set run of two rows: a tile declared two rows high is whole, and the rows below it
    // are neither cleared nor written.
    TlcBitWriter writer;
    writer.Number(1);
    writer.Number(2 * 512 - 1);
    std::vector<BYTE> tile(kTlcTileBytes, 0xAB);
    EXPECT_TRUE(DecodeTlcTile(writer.Bytes().data(), writer.Bytes().size(), {0, writer.BitCount()},
                              tile.data(), 2));
    EXPECT_TRUE(std::all_of(tile.begin(), tile.begin() + 64, [](BYTE b) { return b == 0xFF; }));
    // Row 1 is combined with row 0.
    EXPECT_TRUE(std::all_of(tile.begin() + 64, tile.begin() + 128, [](BYTE b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(tile.begin() + 128, tile.end(), [](BYTE b) { return b == 0xAB; }));
    // The same stream for a full tile ends early: damaged.
    EXPECT_FALSE(DecodeTlcTile(writer.Bytes().data(), writer.Bytes().size(), {0, writer.BitCount()},
                               tile.data()));
}

TEST(TlcTables, ACountTheDataCannotHoldFailsBeforeAnyEntryIsKept) {
    // Each entry takes two bits at least: 8 bytes hold 32 entries of zeros, never 33.
    const std::vector<BYTE> data(8, 0);
    std::vector<TlcTileEntry> table;
    EXPECT_TRUE(ReadTlcTileTable(data.data(), data.size(), 0, 32, table));
    EXPECT_EQ(table.size(), 32u);
    EXPECT_FALSE(ReadTlcTileTable(data.data(), data.size(), 0, 33, table));
    EXPECT_FALSE(ReadTlcTileTable(data.data(), data.size(), 0, std::size_t{1} << 40, table));
    EXPECT_EQ(table.capacity(), 32u);  // the refused count reserved nothing more
    EXPECT_FALSE(ReadTlcTileTable(data.data(), data.size(), 9, 1, table));
}

}  // namespace
