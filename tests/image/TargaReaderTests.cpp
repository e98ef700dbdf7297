// The Targa reader: the four origins, true colour, grey and run-length data, the depths it
// takes, and the messages it writes to standard error for files it cannot read.
#include "image/targa/TargaReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/image/support/FileBytes.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// The tests fill this in by position, as in {2, 2, 2, 24, 0x20, kTwoByTwo}, so the order of the
// fields is part of its use: swapping two numeric ones would still compile and quietly build other
// files.
struct TgaSpec {
    unsigned type = 2;
    unsigned width = 1;
    unsigned height = 1;
    unsigned depth = 24;
    // Bit 0x10 stores each row right to left and bit 0x20 stores the top row first; the low four
    // bits give the number of alpha bits, so 0x28 is top left with 8 of them.
    unsigned descriptor = 0;
    Bytes data;
    std::string id = "";
    unsigned mapLength = 0;
    unsigned mapBits = 0;
};

// Writes the 18-byte header, the identifier, the colour map and then the data as given. Nothing
// checks the data against width, height, depth or type, which lets the tests build files that
// contradict their own header.
Bytes MakeTga(const TgaSpec& spec) {
    FileBytes w;
    w.U8(static_cast<unsigned>(spec.id.size())).U8(spec.mapLength != 0 ? 1 : 0).U8(spec.type);
    w.U16LE(0).U16LE(spec.mapLength).U8(spec.mapBits);
    w.U16LE(0).U16LE(0).U16LE(spec.width).U16LE(spec.height).U8(spec.depth).U8(spec.descriptor);
    w.Text(spec.id);
    // Entry sizes other than 24 and 32 bits get two bytes, even the 8-bit entries that the reader
    // is expected to refuse.
    const unsigned entryBytes = spec.mapBits == 24 ? 3 : spec.mapBits == 32 ? 4 : 2;
    // The filler differs from the pixel values in the tables, so a reader that skipped too little
    // of the map would show 0xCC in its first pixels. Two 24-bit entries make 6 such bytes.
    w.Fill(std::size_t{spec.mapLength} * entryBytes, 0xCC);
    return w.Bytes(spec.data).Data();
}

// The meaningful bytes of every buffer row, bottom row first.
std::vector<Bytes> Rows(const ImageBuffer& buffer) {
    std::vector<Bytes> rows;
    // Leaves out whatever padding the stride adds: two 24-bit pixels give 2 * 24 / 8 = 6 bytes,
    // whatever the stride is.
    const std::size_t used = static_cast<std::size_t>(buffer.width) * buffer.bitsPerPixel / 8;
    for (LONG y = 0; y < buffer.height; ++y) {
        const BYTE* row = buffer.pixels + static_cast<std::size_t>(y) * buffer.stride;
        rows.emplace_back(row, row + used);
    }
    return rows;
}

// Two rows of two 24-bit pixels: first row stored A B, second row C D.
const Bytes kTwoByTwo = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST(TargaReader, PlacesEveryOriginDepthAndEncoding) {
    struct Variant {
        const char* name;
        TgaSpec spec;
        PixelLayout layout;
        WORD bits;
        std::vector<Bytes> rows;  // bottom row first
        std::string stderrText;
    };
    // A packet's first byte holds its pixel count less one in the low seven bits, and the top bit
    // marks a run. 0x82 repeats one pixel three times, filling a two-pixel row and starting the
    // next, and 0x00 brings one literal pixel. In the last case 0x81 fills the top row, then 0x01
    // promises two pixels but only two bytes follow, so the bottom row stays zero. 32-bit pixels
    // also change order: stored 5 6 7 8 comes out as 7 6 5 8.
    const std::vector<Variant> variants = {
        {"bottom left",
         {2, 2, 2, 24, 0x00, kTwoByTwo},
         kLayoutBgr,
         24,
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
         ""},
        {"bottom right",
         {2, 2, 2, 24, 0x10, kTwoByTwo},
         kLayoutBgr,
         24,
         {{4, 5, 6, 1, 2, 3}, {10, 11, 12, 7, 8, 9}},
         ""},
        {"top left",
         {2, 2, 2, 24, 0x20, kTwoByTwo},
         kLayoutBgr,
         24,
         {{7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}},
         ""},
        {"top right",
         {2, 2, 2, 24, 0x30, kTwoByTwo},
         kLayoutBgr,
         24,
         {{10, 11, 12, 7, 8, 9}, {4, 5, 6, 1, 2, 3}},
         ""},
        {"32-bit top left with alpha bits: RGBA from the last row down",
         {2, 1, 2, 32, 0x28, {1, 2, 3, 4, 5, 6, 7, 8}},
         kLayoutRgba,
         32,
         {{7, 6, 5, 8}, {3, 2, 1, 4}},
         ""},
        {"8-bit grey", {3, 3, 1, 8, 0, {9, 8, 7}}, kLayoutOneSample, 8, {{9, 8, 7}}, ""},
        {"15-bit pixels take two bytes",
         {2, 2, 1, 15, 0, {1, 2, 3, 4}},
         kLayoutBgr,
         16,
         {{1, 2, 3, 4}},
         ""},
        {"16-bit", {2, 1, 2, 16, 0, {1, 2, 3, 4}}, kLayoutBgr, 16, {{1, 2}, {3, 4}}, ""},
        {"identifier and colour map are skipped",
         {2, 1, 1, 24, 0, {1, 2, 3}, "name", 2, 24},
         kLayoutBgr,
         24,
         {{1, 2, 3}},
         ""},
        {"run-length packets cross rows",
         {10, 2, 2, 24, 0, {0x82, 1, 2, 3, 0x00, 4, 5, 6}},
         kLayoutBgr,
         24,
         {{1, 2, 3, 1, 2, 3}, {1, 2, 3, 4, 5, 6}},
         ""},
        {"run-length grey, a run past the end is cut",
         {11, 3, 1, 8, 0, {0x01, 5, 6, 0xFF, 7}},
         kLayoutOneSample,
         8,
         {{5, 6, 7}},
         ""},
        {"a long image whose data ends after one packet",
         {11, 300, 1, 8, 0, {0xFF, 5}},
         kLayoutOneSample,
         8,
         {[] {
             Bytes row(300, 0);
             // 0xFF is a run of 128, so pixels 0 to 127 are 5 and the other 172 keep the zeros
             // they started with.
             std::fill(row.begin(), row.begin() + 128, 5);
             return row;
         }()},
         "targa read: read pixel data error\n"},
        {"run-length data ends early: decoded pixels kept, one message",
         {10, 2, 2, 24, 0x20, {0x81, 1, 2, 3, 0x01, 4, 5}},
         kLayoutBgr,
         24,
         {{0, 0, 0, 0, 0, 0}, {1, 2, 3, 1, 2, 3}},
         "targa read: read pixel data error\n"},
    };
    TempFolder folder;
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Must exist before the load, and is made anew for each variant so that one file's message
        // cannot count towards the next.
        StderrCapture errors;
        Loaded buffer(TargaReader().Load(folder.Write("v.tga", MakeTga(variant.spec)).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->layout, variant.layout);
        EXPECT_EQ(buffer->bitsPerPixel, variant.bits);
        EXPECT_EQ(Rows(*buffer), variant.rows);
        // Compares the whole text: an empty string demands silence, and the two files cut short
        // must both load and report.
        EXPECT_EQ(errors.Text(), variant.stderrText);
    }
}

TEST(TargaReader, ToolMadeFilesMatchTheirSourcePicture) {
    const RgbaPicture colour = ReadNetpbm(ReaderFixture("netpbm/source.ppm"));
    const RgbaPicture grey = ReadNetpbm(ReaderFixture("netpbm/source.pgm"));
    // Checks the reference pictures first, so that a fixture read wrongly stops the test here and
    // is not blamed on the Targa reader.
    ASSERT_EQ(colour.width, 7);
    ASSERT_EQ(grey.width, 7);
    const std::vector<std::pair<const char*, const RgbaPicture*>> files = {
        {"tool-rgb.tga", &colour}, {"tool-rgb-rle.tga", &colour}, {"tool-grey.tga", &grey}};
    for (const auto& [name, expected] : files) {
        SCOPED_TRACE(name);
        Loaded buffer(TargaReader().Load(ReaderFixture(name).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(FirstDifference(*expected, PictureOf(*buffer)), "");
    }
}

TEST(TargaReader, RefusesWhatItCannotReadWithItsMessage) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string stderrText;
    };
    // Has 18 header bytes and 12 pixel bytes, with no identifier or map between them. Keeping 17
    // bytes therefore cuts the header, and dropping the last byte cuts the pixels.
    const Bytes good = MakeTga({2, 2, 2, 24, 0, kTwoByTwo});
    // Bad sizes and depths are refused silently. The map entry size and the type appear in their
    // messages as a raw byte, hence \x08 and not the digit 8. Uncompressed data that ends early is
    // refused, unlike run-length data, which keeps what was decoded.
    const std::vector<Case> cases = {
        {"short header", Bytes(good.begin(), good.begin() + 17),
         "targa read: error reading header information\n"},
        {"width 0", MakeTga({2, 0, 2, 24, 0, kTwoByTwo}), ""},
        {"height 0", MakeTga({2, 2, 0, 24, 0, kTwoByTwo}), ""},
        {"depth 0", MakeTga({2, 2, 2, 0, 0, kTwoByTwo}), ""},
        {"depth 7", MakeTga({2, 2, 2, 7, 0, kTwoByTwo}), ""},
        {"depth 12", MakeTga({2, 2, 2, 12, 0, kTwoByTwo}), ""},
        {"depth 33", MakeTga({2, 2, 2, 33, 0, kTwoByTwo}), ""},
        {"colour map entries of 8 bits", MakeTga({2, 2, 2, 24, 0, kTwoByTwo, "", 4, 8}),
         "targa read: bad map entry size: \x08\n"},
        {"colour-mapped image", MakeTga({1, 2, 2, 24, 0, kTwoByTwo}),
         "targa read: unsupported type: \x01\n"},
        {"run-length colour-mapped image", MakeTga({9, 2, 2, 24, 0, kTwoByTwo}),
         "targa read: unsupported type: \x09\n"},
        {"uncompressed rows end early", Bytes(good.begin(), good.end() - 1),
         "targa read: read pixel data error\n"},
        {"tool-made colour-mapped file", ReadWholeFile(ReaderFixture("netpbm/tool-mapped.tga")),
         "targa read: unsupported type: \x09\n"},
    };
    TempFolder folder;
    // Outlives all the loads below, so the last check proves that none of these failures showed a
    // message box.
    MessageCapture boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StderrCapture errors;
        EXPECT_EQ(TargaReader().Load(folder.Write("bad.tga", c.bytes).c_str()), nullptr);
        EXPECT_EQ(errors.Text(), c.stderrText);
    }
    StderrCapture errors;
    const std::string missing = folder.File("missing.tga");
    EXPECT_EQ(TargaReader().Load(missing.c_str()), nullptr);
    EXPECT_EQ(errors.Text(), "targa read: can't open input file " + missing + "\n");
    EXPECT_TRUE(boxes.Lines().empty());
}

// Whether a damaged file loads is left open; the test asks only that the reader returns and writes
// no more than one line.
TEST(TargaReader, SurvivesEveryTruncationAndRandomDamage) {
    // The hand-made file adds 32-bit pixels and the top right origin: a run of three and six
    // literal pixels fill its 3 × 3 image exactly.
    const std::vector<Bytes> originals = {
        ReadWholeFile(ReaderFixture("tool-rgb-rle.tga")),
        ReadWholeFile(ReaderFixture("tool-rgb.tga")),
        MakeTga(
            {10, 3, 3, 32, 0x30, {0x82, 1,  2,  3,  4,  0x05, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                                  10,   11, 12, 13, 14, 15,   16, 17, 18, 19, 20, 21, 22, 23, 24}}),
    };
    // The fixed seed repeats the same damage in every run. Adding or reordering originals shifts
    // the draws, and so the damage, for those that follow.
    std::mt19937 random(3);
    // Each load writes one line at most, however damaged its file.
    auto load = [](const Bytes& bytes) {
        StderrCapture errors;
        Loaded buffer(TargaReader().LoadFromMemory(bytes.data(), bytes.size()));
        const std::string text = errors.Text();
        EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1) << text;
    };
    for (const Bytes& original : originals) {
        // Starts at 0, where the vector is empty and its data pointer may be null.
        for (std::size_t keep = 0; keep < original.size(); ++keep)
            load(Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(keep)));
        for (int round = 0; round < 150; ++round) {
            // A fresh copy each round keeps damage from piling up: at most three bytes differ from
            // the original, fewer if a position or value repeats.
            Bytes damaged = original;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random() % damaged.size()] = static_cast<BYTE>(random());
            load(damaged);
        }
    }
}

}  // namespace
