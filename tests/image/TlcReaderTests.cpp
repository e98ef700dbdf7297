// TlcReader on hand-made files: tile placement with an origin, the final inversion, damaged
// tiles counted in one message, and headers, tables and data ranges that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "image/tlc/TlcReader.h"
#include "tests/image/support/LibtiffGroup4.h"
#include "tests/image/support/LoadedImage.h"
#include "tests/image/support/TlcFileBuilder.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kTileBytes = 512 * 64;

// What a test file holds: the header values and one decoded tile picture per tile.
struct TlcLayout {
    TlcLayout(int w, int h) : width(w), height(h) {}
    int width;
    int height;
    int originX = 0;
    int originY = 0;
    int across = 1;
    int down = 1;
};

struct TlcParts {
    std::vector<std::vector<BYTE>> streams;  // per tile, its coded bytes
    std::vector<std::uint64_t> bitLengths;
};

// Data = the tile streams one after the other, then the tile table; the header points at it.
// Offsets in the table are file offsets (512 and more); with dataOffsets those that can be are
// given from the start of the data instead.
std::vector<BYTE> TlcFileOf(const TlcLayout& layout, const TlcParts& parts,
                            bool dataOffsets = false) {
    std::vector<BYTE> data;
    std::vector<std::uint64_t> offsets;
    for (const std::vector<BYTE>& stream : parts.streams) {
        offsets.push_back(data.size());
        data.insert(data.end(), stream.begin(), stream.end());
    }
    const std::size_t tableStart = data.size();
    testsupport::TlcBitWriter table;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        table.Number((offsets[i] + (dataOffsets && offsets[i] < 512 ? 0 : 512)) * 8);
        table.Number(parts.bitLengths[i]);
    }
    data.insert(data.end(), table.Bytes().begin(), table.Bytes().end());
    const std::string header =
        "Quillary Size " + std::to_string(layout.width) + "," + std::to_string(layout.height) +
        " Tiled 512,512 Origin " + std::to_string(layout.originX) + "," +
        std::to_string(layout.originY) + " Tiles " + std::to_string(layout.across) + "," +
        std::to_string(layout.down) + " Compressed Table " +
        std::to_string((512 + tableStart) * 8) + ",0 Density 300";
    return testsupport::TlcFile(header, data);
}

// Tiles cut from a picture (rows of whole bytes, top first) on the grid of the layout, stored
// inverted as the format keeps them.
TlcParts TilesOf(const TlcLayout& layout, const std::vector<BYTE>& picture) {
    const int rowBytes = (layout.width + 7) / 8;
    TlcParts parts;
    for (int j = 0; j < layout.down; ++j) {
        for (int k = 0; k < layout.across; ++k) {
            std::vector<BYTE> tile(kTileBytes, 0xFF);
            for (int r = 0; r < 512; ++r) {
                const int y = 512 * j - layout.originY + r;
                for (int b = 0; b < 64; ++b) {
                    const int x = (512 * k - layout.originX) / 8 + b;
                    if (y >= 0 && y < layout.height && x >= 0 && x < rowBytes) {
                        tile[static_cast<std::size_t>(r * 64 + b)] =
                            static_cast<BYTE>(~picture[static_cast<std::size_t>(y * rowBytes + x)]);
                    }
                }
            }
            std::uint64_t bits = 0;
            parts.streams.push_back(testsupport::TlcTileStream(tile, &bits));
            parts.bitLengths.push_back(bits);
        }
    }
    return parts;
}

// The buffer's visible pixels from the top, rows of rowBytes with the bits past the width
// cleared.
std::vector<BYTE> TopDownPixels(const ImageBuffer& buffer) {
    std::vector<BYTE> pixels;
    const std::size_t rowBytes = (static_cast<std::size_t>(buffer.width) + 7) / 8;
    const int spare = static_cast<int>(rowBytes * 8) - buffer.width;
    for (LONG y = 0; y < buffer.height; ++y) {
        const BYTE* row =
            buffer.pixels + static_cast<std::size_t>(buffer.height - 1 - y) * buffer.stride;
        pixels.insert(pixels.end(), row, row + rowBytes);
        pixels.back() = static_cast<BYTE>(pixels.back() & (0xFF << spare));
    }
    return pixels;
}

std::vector<BYTE> Masked(std::vector<BYTE> picture, int width) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const int spare = static_cast<int>(rowBytes * 8) - width;
    for (std::size_t i = rowBytes - 1; i < picture.size(); i += rowBytes) {
        picture[i] = static_cast<BYTE>(picture[i] & (0xFF << spare));
    }
    return picture;
}

void Load(const std::vector<BYTE>& bytes, LoadedImage& loaded) {
    LoadBytes<TlcReader>(bytes, loaded);
}

// A picture of the layout's size in rows of whole bytes (text page 8-aligned, then cut).
std::vector<BYTE> Picture(const TlcLayout& layout) {
    const int wide = (layout.width + 7) / 8 * 8;
    return Masked(testsupport::MakeTextPage(wide, layout.height, 3u), layout.width);
}

// Whether the file loads, without a message, as the picture.
::testing::AssertionResult LoadsAs(const std::vector<BYTE>& file,
                                   const std::vector<BYTE>& picture) {
    LoadedImage loaded;
    Load(file, loaded);
    if (loaded.buffer == nullptr)
        return ::testing::AssertionFailure() << "nothing loaded";
    if (!loaded.messages.empty())
        return ::testing::AssertionFailure() << "message: " << loaded.messages[0];
    if (TopDownPixels(*loaded.buffer) != picture)
        return ::testing::AssertionFailure() << "the pixels differ";
    return ::testing::AssertionSuccess();
}

TEST(TlcReader, PlacesTilesAndInvertsTheImage) {
    // 1001 x 600: neither a multiple of 8 nor of the tile size.
    TlcLayout layout{1001, 600};
    layout.across = 2;
    layout.down = 2;
    const std::vector<BYTE> picture = Picture(layout);
    LoadedImage loaded;
    Load(TlcFileOf(layout, TilesOf(layout, picture)), loaded);
    ASSERT_NE(loaded.buffer, nullptr);
    EXPECT_TRUE(loaded.messages.empty());
    EXPECT_EQ(loaded.buffer->width, 1001);
    EXPECT_EQ(loaded.buffer->layout, kLayoutOneSample);
    EXPECT_EQ(loaded.buffer->bitsPerPixel, 1);
    EXPECT_EQ(loaded.buffer->resolutionUnit, kResolutionPerInch);
    EXPECT_EQ(loaded.buffer->xResolution, 300.0f);
    EXPECT_EQ(loaded.buffer->mostlyZero, 1);
    EXPECT_TRUE(TopDownPixels(*loaded.buffer) == picture);
}

TEST(TlcReader, OriginShiftsTheGridAndTablesMayUseDataOffsets) {
    // Origin 13,5 is taken as 8,5: the first tile column starts 8 pixels left of the image.
    TlcLayout layout{600, 520};
    layout.originX = 8;
    layout.originY = 5;
    layout.across = 2;
    layout.down = 2;
    const std::vector<BYTE> picture = Picture(layout);
    TlcParts parts = TilesOf(layout, picture);
    layout.originX = 13;
    for (bool dataOffsets : {false, true}) {
        SCOPED_TRACE(dataOffsets);
        EXPECT_TRUE(LoadsAs(TlcFileOf(layout, parts, dataOffsets), picture));
    }
}

TEST(TlcReader, TilesOutsideTheImageAreSkipped) {
    // The origin puts the first tile column wholly left of the image and the tile row above it.
    TlcLayout layout{100, 60};
    layout.originX = 1024;
    layout.originY = 512;
    layout.across = 3;
    layout.down = 2;
    const std::vector<BYTE> picture = Picture(layout);
    EXPECT_TRUE(LoadsAs(TlcFileOf(layout, TilesOf(layout, picture)), picture));
}

TEST(TlcReader, DamagedTilesAreCountedInOneMessage) {
    TlcLayout layout{1024, 512};
    layout.across = 2;
    const std::vector<BYTE> picture = Picture(layout);
    TlcParts parts = TilesOf(layout, picture);
    parts.bitLengths[0] /= 2;  // the first tile's stream ends halfway
    LoadedImage loaded;
    Load(TlcFileOf(layout, parts), loaded);
    ASSERT_NE(loaded.buffer, nullptr);
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{"ZELImage: TLC|During the load process, 1 damaged tiles "
                                       "were detected and ignored.\n"});
    // The second tile is whole; the first keeps its upper rows.
    const std::vector<BYTE> pixels = TopDownPixels(*loaded.buffer);
    for (std::size_t y = 0; y < 512; ++y) {
        ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(y * 128 + 64),
                               pixels.begin() + static_cast<long>(y * 128 + 128),
                               picture.begin() + static_cast<long>(y * 128 + 64)));
    }
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 64, picture.begin()));
}

TEST(TlcReader, RefusesUnsafeHeadersTablesAndDataRanges) {
    TlcLayout layout{600, 300};
    layout.across = 2;
    const std::vector<BYTE> picture = Picture(layout);
    const TlcParts parts = TilesOf(layout, picture);
    const std::vector<BYTE> good = TlcFileOf(layout, parts);

    auto withHeader = [&good](const std::string& header) {
        std::vector<BYTE> file = good;
        std::fill(file.begin(), file.begin() + 256, 0);
        std::copy(header.begin(), header.end(), file.begin());
        return file;
    };
    const std::string tail =
        " Table " + std::to_string((512 + parts.streams[0].size() + parts.streams[1].size()) * 8) +
        ",0";
    std::vector<BYTE> noTerminator = good;  // keys fill all 256 bytes: none is found past them
    // Written through a string, since GCC 12 at -O3 takes a fill of the copy for an overflow.
    const std::string blanks(256 - 13, ' ');
    std::memcpy(noTerminator.data() + 13, blanks.data(), blanks.size());
    noTerminator.insert(noTerminator.begin() + 256, {'T', 'i', 'l', 'e', 'd', ' ', '8'});
    noTerminator.resize(good.size());

    const struct {
        const char* name;
        std::vector<BYTE> file;
    } cases[] = {
        {"no signature", withHeader("Quillary size 600,300 Tiled 512,512 Tiles 2,1" + tail)},
        {"size 0", withHeader("Quillary Size 0,300 Tiled 512,512 Tiles 2,1" + tail)},
        {"negative height", withHeader("Quillary Size 600,-3 Tiled 512,512 Tiles 2,1" + tail)},
        {"tile width not whole bytes",
         withHeader("Quillary Size 600,300 Tiled 500,512 Tiles 2,1" + tail)},
        {"tile width above 512",
         withHeader("Quillary Size 600,300 Tiled 1024,512 Tiles 1,1" + tail)},
        {"tile height 0", withHeader("Quillary Size 600,300 Tiled 512,0 Tiles 2,1" + tail)},
        {"no tile size", withHeader("Quillary Size 600,300 Tiles 2,1" + tail)},
        {"more tiles across than needed",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 3,1" + tail)},
        {"more tiles down than needed",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,2" + tail)},
        {"header without terminator", noTerminator},
        {"table before the data",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,1 Table 4000,0")},
        {"table past the data",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,1 Table 99999999,0")},
        {"miniview below 512",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,1 Miniview 100" + tail)},
        {"miniview inside the table",
         withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,1 Miniview " +
                    std::to_string(good.size() - 2) + tail)},
        {"file shorter than 512 bytes", std::vector<BYTE>(good.begin(), good.begin() + 300)},
        {"file cut inside the table", std::vector<BYTE>(good.begin(), good.end() - 2)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LoadedImage loaded;
        Load(test.file, loaded);
        EXPECT_EQ(loaded.buffer, nullptr);
        EXPECT_TRUE(loaded.messages.empty());
    }

    // A miniview beyond the file leaves the data running to the end of the file.
    EXPECT_TRUE(LoadsAs(
        withHeader("Quillary Size 600,300 Tiled 512,512 Tiles 2,1 Miniview 99999999" + tail),
        picture));

    MessageCapture boxes;
    EXPECT_EQ(TlcReader().Load("/nonexistent/folder/image.tlc"), nullptr);
    EXPECT_EQ(boxes.Lines(), std::vector<std::string>{"ZELImage: TLC|Unable to open file.\n"});
}

TEST(TlcReader, MutatedDataLoadsWholeOrNotAtAll) {
    TlcLayout layout{600, 300};
    layout.across = 2;
    const TlcParts parts = TilesOf(layout, Picture(layout));
    const std::vector<BYTE> file = TlcFileOf(layout, parts);
    // Every 41st byte of the data inverted in turn: streams, then the table at the end.
    for (std::size_t offset = 512; offset < file.size(); offset += 41) {
        SCOPED_TRACE(offset);
        std::vector<BYTE> mutated = file;
        mutated[offset] = static_cast<BYTE>(~mutated[offset]);
        LoadedImage loaded;
        Load(mutated, loaded);
        EXPECT_TRUE(WholeOrNothing(loaded, 600, 300));
    }
}

TEST(TlcReader, LoadsThroughTheImageHandleByName) {
    TlcLayout layout{100, 60};
    const std::vector<BYTE> picture = Picture(layout);
    TempFolder folder;
    ImageHandle handle;
    ASSERT_TRUE(
        handle.Load(folder.Write("scan.tlc", TlcFileOf(layout, TilesOf(layout, picture))).c_str()));
    EXPECT_EQ(handle.buffer->paletteCount, 2);
    EXPECT_TRUE(TopDownPixels(*handle.buffer) == picture);
}

}  // namespace
