// C4Reader on hand-made files: tiles raw and Group 4 coded (by libtiff) placed bottom-up,
// polarity, damaged tiles reported once, and truncated files refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/c4/C4Reader.h"
#include "image/core/ImageHandle.h"
#include "image/g4/Group4Decoder.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/LibtiffGroup4.h"
#include "tests/image/support/LoadedImage.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kTileBytes = 32768;

struct C4Tile {
    bool rawFlag;
    std::vector<BYTE> bytes;
};

// A C4 picture of width x height (rows of width / 8 bytes, top first) and its tiles, cut from
// it in table order; each tile is raw when raw(tileIndex) says so, else coded by libtiff.
struct C4Picture {
    int width;
    int height;
    std::vector<BYTE> pixels;
    std::vector<C4Tile> tiles;
};

std::vector<BYTE> CutTile(const std::vector<BYTE>& pixels, int width, int height, int i, int j) {
    std::vector<BYTE> tile(kTileBytes, 0);
    const int rowBytes = width / 8;
    for (int r = 0; r < 512 && 512 * i + r < height; ++r) {
        for (int b = 0; b < 64 && 64 * j + b < rowBytes; ++b) {
            tile[static_cast<std::size_t>(r * 64 + b)] =
                pixels[static_cast<std::size_t>((512 * i + r) * rowBytes + 64 * j + b)];
        }
    }
    return tile;
}

C4Picture MakeC4Picture(int width, int height, bool (*raw)(int)) {
    C4Picture picture{width, height, testsupport::MakeTextPage(width, height, 11u), {}};
    for (int i = 0; i < (height + 511) / 512; ++i) {
        for (int j = 0; j < (width + 511) / 512; ++j) {
            std::vector<BYTE> tile = CutTile(picture.pixels, width, height, i, j);
            const int index = static_cast<int>(picture.tiles.size());
            if (raw(index)) {
                picture.tiles.push_back({true, tile});
            } else {
                picture.tiles.push_back({false, testsupport::LibtiffEncodeGroup4(tile, 512, 512)});
            }
        }
    }
    return picture;
}

std::vector<BYTE> C4File(int width, int height, BYTE polarity, const std::vector<C4Tile>& tiles) {
    FileBytes file;
    file.U32LE(128).U16LE(static_cast<unsigned>(height)).U16LE(static_cast<unsigned>(width / 8));
    file.Fill(32, 0x11).U8(polarity).Fill(87, 0x22);
    for (const C4Tile& tile : tiles) {
        file.U8(0x33).U8(tile.rawFlag ? 1 : 0).U16LE(static_cast<unsigned>(tile.bytes.size()));
    }
    for (const C4Tile& tile : tiles) {
        file.Bytes(tile.bytes);
    }
    return file.Data();
}

// The buffer's rows from the top, each cut to width / 8 bytes.
std::vector<BYTE> TopDownPixels(const ImageBuffer& buffer) {
    std::vector<BYTE> pixels;
    const std::size_t rowBytes = static_cast<std::size_t>(buffer.width) / 8;
    for (LONG y = 0; y < buffer.height; ++y) {
        const BYTE* row =
            buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - y) * buffer.stride;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

std::vector<BYTE> Inverted(std::vector<BYTE> pixels) {
    for (BYTE& b : pixels) {
        b = static_cast<BYTE>(~b);
    }
    return pixels;
}

void Load(const std::vector<BYTE>& bytes, LoadedImage& loaded) {
    LoadBytes<C4Reader>(bytes, loaded);
}

TEST(C4Reader, PlacesRawAndCodedTilesBottomUp) {
    // 1000 x 700: 2 x 2 tiles, the right ones 61 bytes wide, the bottom ones 188 rows high.
    const C4Picture picture = MakeC4Picture(1000, 700, [](int index) { return index == 1; });
    LoadedImage loaded;
    Load(C4File(1000, 700, 0xFF, picture.tiles), loaded);
    ASSERT_NE(loaded.buffer, nullptr);
    EXPECT_TRUE(loaded.messages.empty());
    const ImageBuffer& buffer = *loaded.buffer;
    EXPECT_EQ(buffer.width, 1000);
    EXPECT_EQ(buffer.height, 700);
    EXPECT_EQ(buffer.bitsPerPixel, 1);
    EXPECT_EQ(buffer.layout, kLayoutOneSample);
    EXPECT_EQ(buffer.resolutionUnit, kResolutionPerInch);
    EXPECT_EQ(buffer.xResolution, 200.0f);
    EXPECT_EQ(buffer.yResolution, 200.0f);
    EXPECT_EQ(buffer.mostlyZero, 1);
    EXPECT_TRUE(TopDownPixels(buffer) == picture.pixels);
}

TEST(C4Reader, PolarityInvertsAndSetsTheBackground) {
    const C4Picture picture = MakeC4Picture(512, 40, [](int) { return false; });
    const struct {
        BYTE polarity;
        bool inverted;
        BYTE mostlyZero;
    } cases[] = {{0xFF, false, 1}, {0x00, true, 0}, {0x01, true, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.polarity));
        LoadedImage loaded;
        Load(C4File(512, 40, test.polarity, picture.tiles), loaded);
        ASSERT_NE(loaded.buffer, nullptr);
        EXPECT_TRUE(TopDownPixels(*loaded.buffer) ==
                    (test.inverted ? Inverted(picture.pixels) : picture.pixels));
        EXPECT_EQ(loaded.buffer->mostlyZero, test.mostlyZero);
    }
}

TEST(C4Reader, OnlyATileOfTheRawLengthIsRaw) {
    // Raw flag set on a coded tile of 20000 bytes (the code padded with 0 bytes): it is decoded.
    C4Picture picture = MakeC4Picture(512, 512, [](int) { return false; });
    picture.tiles[0].rawFlag = true;
    picture.tiles[0].bytes.resize(20000, 0);
    LoadedImage loaded;
    Load(C4File(512, 512, 0xFF, picture.tiles), loaded);
    ASSERT_NE(loaded.buffer, nullptr);
    EXPECT_TRUE(TopDownPixels(*loaded.buffer) == picture.pixels);
}

TEST(C4Reader, ShortTilesAreKeptAndReportedOnce) {
    C4Picture picture = MakeC4Picture(1024, 512, [](int) { return false; });
    // Both tiles cut to a third: each decodes some whole rows, the rest of the tile stays set.
    for (C4Tile& tile : picture.tiles) {
        tile.bytes.resize(tile.bytes.size() / 3);
    }
    LoadedImage loaded;
    Load(C4File(1024, 512, 0xFF, picture.tiles), loaded);
    ASSERT_NE(loaded.buffer, nullptr);
    ASSERT_EQ(loaded.messages.size(), 1u);

    std::vector<BYTE> decoded(kTileBytes, 0xFF);
    const std::size_t produced =
        DecodeGroup4(picture.tiles[0].bytes.data(), picture.tiles[0].bytes.size(), 512, 512,
                     decoded.data(), decoded.size());
    ASSERT_LT(produced, kTileBytes);
    EXPECT_EQ(loaded.messages[0], "ZELImage: C4|" + std::to_string(produced) +
                                      " bytes returned from decompressor, 32768 expected.\n");
    const std::vector<BYTE> pixels = TopDownPixels(*loaded.buffer);
    for (std::size_t r = 0; r < 512; ++r) {
        ASSERT_TRUE(std::equal(decoded.begin() + static_cast<long>(r * 64),
                               decoded.begin() + static_cast<long>(r * 64 + 64),
                               pixels.begin() + static_cast<long>(r * 128)))
            << "row " << r;
    }
    EXPECT_EQ(pixels.back(), 0xFF);  // the second tile's last row was never decoded
}

TEST(C4Reader, RefusesFilesThatAreNotWholeOrNotC4) {
    const C4Picture picture = MakeC4Picture(1000, 700, [](int index) { return index == 1; });
    const std::vector<BYTE> file = C4File(1000, 700, 0xFF, picture.tiles);
    const std::size_t tableEnd = 128 + 4 * 4;
    const std::size_t rawTileEnd =
        tableEnd + picture.tiles[0].bytes.size() + picture.tiles[1].bytes.size();
    const std::string notC4 = "ZELImage: C4|not a C4 image file\n";
    const struct {
        const char* name;
        std::size_t length;
        std::vector<std::string> messages;
    } cases[] = {
        {"empty", 0, {notC4}},
        {"header cut", 100, {notC4}},
        {"table cut", tableEnd - 2, {}},
        {"no tile data", tableEnd, {}},
        {"raw tile cut", rawTileEnd - 1, {}},
        {"last coded tile cut", file.size() - 1, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LoadedImage loaded;
        Load(std::vector<BYTE>(file.begin(), file.begin() + static_cast<long>(test.length)),
             loaded);
        EXPECT_EQ(loaded.buffer, nullptr);
        EXPECT_EQ(loaded.messages, test.messages);
    }

    std::vector<BYTE> wrongHeaderSize = file;
    wrongHeaderSize[0] = 127;
    LoadedImage wrong;
    Load(wrongHeaderSize, wrong);
    EXPECT_EQ(wrong.buffer, nullptr);
    EXPECT_EQ(wrong.messages, std::vector<std::string>{notC4});

    MessageCapture boxes;
    EXPECT_EQ(C4Reader().Load("/nonexistent/folder/image.c4"), nullptr);
    EXPECT_EQ(boxes.Lines(), std::vector<std::string>{"ZELImage: C4|Unable to open file!\n"});
}

TEST(C4Reader, MutatedTablesLoadWholeOrNotAtAll) {
    const C4Picture picture = MakeC4Picture(1000, 700, [](int index) { return index == 1; });
    const std::vector<BYTE> file = C4File(1000, 700, 0xFF, picture.tiles);
    // Each tile entry's raw flag and length (bytes 129 to 131 of entry e at 128 + 4e).
    const struct {
        std::size_t offset;
        std::vector<BYTE> bytes;
    } mutations[] = {
        {128 + 1, {0x00}},              // the raw tile taken as coded
        {128 + 4 + 1, {0x00}},          // likewise for the second
        {128 + 1, {0x01}},              // a coded tile flagged raw with its own length
        {128 + 2, {0x00, 0x00}},        // a coded tile of no bytes
        {128 + 2, {0xFF, 0xFF}},        // longer than the file
        {128 + 8 + 2, {0x00, 0x80}},    // 32768 bytes of a coded tile
        {128 + 12 + 2, {0x01, 0x00}},   // the last tile one byte long
        {128 + 16 + 40, {0xAA, 0x55}},  // inside the first tile's code
    };
    for (const auto& mutation : mutations) {
        SCOPED_TRACE(mutation.offset);
        std::vector<BYTE> mutated = file;
        std::copy(mutation.bytes.begin(), mutation.bytes.end(),
                  mutated.begin() + static_cast<long>(mutation.offset));
        LoadedImage loaded;
        Load(mutated, loaded);
        EXPECT_TRUE(WholeOrNothing(loaded, 1000, 700));
    }
}

TEST(C4Reader, LoadsThroughTheImageHandleByName) {
    const C4Picture picture = MakeC4Picture(512, 40, [](int) { return false; });
    TempFolder folder;
    ImageHandle handle;
    ASSERT_TRUE(handle.Load(folder.Write("scan.c4", C4File(512, 40, 0xFF, picture.tiles)).c_str()));
    EXPECT_EQ(handle.buffer->paletteCount, 2);
    EXPECT_TRUE(TopDownPixels(*handle.buffer) == picture.pixels);
}

}  // namespace
