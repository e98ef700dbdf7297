// Our Group 4 decoder and encoder against libtiff's fax codec on the same pictures, and the
// decoder's handling of hand-made streams with bad codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/g4/Group4Decoder.h"
#include "image/g4/Group4Encoder.h"
#include "tests/image/support/LibtiffGroup4.h"

namespace {

using testsupport::Picture;

// Packs a string of '0' and '1' (spaces ignored) into bytes, most significant bit first,
// padded with 0 bits.
std::vector<BYTE> Bits(const std::string& text) {
    std::vector<BYTE> bytes;
    int count = 0;
    for (char c : text) {
        if (c != '0' && c != '1') {
            continue;
        }
        if (count % 8 == 0) {
            bytes.push_back(0);
        }
        if (c == '1') {
            bytes.back() = static_cast<BYTE>(bytes.back() | (0x80u >> (count % 8)));
        }
        ++count;
    }
    return bytes;
}

const std::string kEndOfBlock = "000000000001 000000000001";

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    // Widths: a single byte, not a multiple of the tile size, a tile, wider than the longest
    // make-up code (runs above 2560 repeat it).
    const int sizes[][2] = {{8, 5}, {24, 17}, {520, 33}, {512, 512}, {1000, 41}, {6000, 9}};
    for (const auto& size : sizes) {
        for (Picture& picture : testsupport::MakePictures(size[0], size[1])) {
            picture.name += " " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
            all.push_back(std::move(picture));
        }
    }
    return all;
}

TEST(Group4Codec, DecodesWhatLibtiffCodes) {
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        const std::vector<BYTE> coded =
            testsupport::LibtiffEncodeGroup4(picture.pixels, picture.width, picture.height);
        std::vector<BYTE> decoded(picture.pixels.size(), 0x5A);
        const std::size_t produced = DecodeGroup4(coded.data(), coded.size(), picture.width,
                                                  picture.height, decoded.data(), decoded.size());
        EXPECT_EQ(produced, picture.pixels.size());
        EXPECT_TRUE(decoded == picture.pixels);
    }
}

TEST(Group4Codec, LibtiffDecodesWhatWeCode) {
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        std::vector<BYTE> coded(picture.pixels.size() * 8 + 64);
        const std::optional<std::size_t> length = EncodeGroup4(
            picture.pixels.data(), picture.width, picture.height, coded.data(), coded.size());
        ASSERT_TRUE(length.has_value());
        coded.resize(*length);
        EXPECT_TRUE(testsupport::LibtiffDecodeGroup4(coded, picture.width, picture.height) ==
                    picture.pixels);
        // The code ends with the end-of-facsimile-block, padded with 0 bits to the byte.
        std::vector<BYTE> decoded(picture.pixels.size());
        EXPECT_EQ(DecodeGroup4(coded.data(), coded.size(), picture.width, picture.height + 1,
                               decoded.data(), decoded.size()),
                  picture.pixels.size());
    }
}

TEST(Group4Codec, EncoderReportsAnOutputAreaTooSmall) {
    const std::vector<Picture> pictures = testsupport::MakePictures(512, 64);
    const Picture& noise = pictures[5];
    ASSERT_EQ(noise.name, "noise");
    std::vector<BYTE> coded(noise.pixels.size() * 8);
    const std::optional<std::size_t> length =
        EncodeGroup4(noise.pixels.data(), 512, 64, coded.data(), coded.size());
    ASSERT_TRUE(length.has_value());
    // Exactly the coded length fits; one byte less is a failure, never a shorter length.
    std::vector<BYTE> exact(*length);
    EXPECT_EQ(EncodeGroup4(noise.pixels.data(), 512, 64, exact.data(), exact.size()), length);
    std::vector<BYTE> tooSmall(*length - 1);
    EXPECT_FALSE(EncodeGroup4(noise.pixels.data(), 512, 64, tooSmall.data(), tooSmall.size()));
    EXPECT_FALSE(EncodeGroup4(noise.pixels.data(), 512, 64, tooSmall.data(), 0));
}

TEST(Group4Codec, RefusesWidthsThatAreNotWholeBytes) {
    std::vector<BYTE> pixels(64, 0);
    std::vector<BYTE> output(64, 0xAA);
    EXPECT_FALSE(EncodeGroup4(pixels.data(), 12, 4, output.data(), output.size()));
    EXPECT_FALSE(EncodeGroup4(pixels.data(), 0, 4, output.data(), output.size()));
    EXPECT_FALSE(EncodeGroup4(pixels.data(), 8, 0, output.data(), output.size()));
    const std::vector<BYTE> white = Bits("1 1 " + kEndOfBlock);
    EXPECT_EQ(DecodeGroup4(white.data(), white.size(), 12, 2, output.data(), output.size()), 0u);
    EXPECT_EQ(DecodeGroup4(white.data(), white.size(), -8, 2, output.data(), output.size()), 0u);
    EXPECT_EQ(output, std::vector<BYTE>(64, 0xAA));
}

// Hand-made streams on a 16-pixel image of up to 3 lines; the output starts as 0xAA bytes so that
// bytes the decoder leaves alone show.
struct StreamCase {
    const char* name;
    std::string bits;
    std::size_t produced;
    std::vector<BYTE> output;
};

TEST(Group4Decoder, StopsOnBadCodesKeepingWhatWasDecoded) {
    // Line "H white 9 black 1, V0": pixel 9 black. Used as the reference for a second line.
    const std::string pixel9 = "001 10100 010 1";
    const std::vector<StreamCase> cases = {
        {"one white line, then the end of the block",
         "1 " + kEndOfBlock,
         2,
         {0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"reference line used for the second line",
         pixel9 + " 1 1 1 " + kEndOfBlock,
         4,
         {0x00, 0x40, 0x00, 0x40, 0xAA, 0xAA}},
        {"extension code", "0000001111 " + kEndOfBlock, 0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"single end of line", "000000000001 1", 0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"end of line inside a line",
         "001 1000 11 000000000001 000000000001",
         0,
         {0x1A, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"vertical code right of the width", "011", 0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        // Second line: H white 5 black 3 reaches a0 = 8, then VL3 from b1 = 9 gives a1 = 6.
        {"a1 left of a0", pixel9 + " 001 1100 10 0000010", 2, {0x00, 0x40, 0x07, 0xAA, 0xAA, 0xAA}},
        {"white run longer than the line",
         "001 101011 11",
         0,
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"make-up code longer than the line",
         "001 11011 00110101 11",
         0,
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"black run passing the line's end",
         "001 1011 00000100",
         0,
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"data ends inside a line", "001 1000", 0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"data ends before the end of the block", pixel9, 2, {0x00, 0x40, 0xAA, 0xAA, 0xAA, 0xAA}},
    };
    for (const StreamCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<BYTE> coded = Bits(test.bits);
        std::vector<BYTE> output(6, 0xAA);
        EXPECT_EQ(DecodeGroup4(coded.data(), coded.size(), 16, 3, output.data(), output.size()),
                  test.produced);
        EXPECT_EQ(output, test.output);
    }
}

TEST(Group4Decoder, EmptyRunsCannotGrowALinePastItsWidth) {
    // Horizontal codes of two empty runs change the colour without moving on.
    std::string bits;
    for (int i = 0; i < 40; ++i) {
        bits += "001 00110101 0000110111 ";
    }
    const std::vector<BYTE> coded = Bits(bits + "1 " + kEndOfBlock);
    std::vector<BYTE> output(4, 0xAA);
    EXPECT_EQ(DecodeGroup4(coded.data(), coded.size(), 16, 2, output.data(), output.size()), 0u);
}

TEST(Group4Decoder, NeverPassesTheCodedDataOrTheOutputArea) {
    const int width = 520;
    const int height = 96;
    const std::vector<BYTE> page = testsupport::MakeTextPage(width, height, 7u);
    const std::vector<BYTE> coded = testsupport::LibtiffEncodeGroup4(page, width, height);
    const std::size_t rowBytes = width / 8;

    // An output area of three rows gets three rows, whatever the height says.
    std::vector<BYTE> small(3 * rowBytes + 5, 0xAA);
    EXPECT_EQ(DecodeGroup4(coded.data(), coded.size(), width, height, small.data(), 3 * rowBytes),
              3 * rowBytes);
    EXPECT_TRUE(std::equal(small.begin(), small.begin() + 3 * rowBytes, page.begin()));
    EXPECT_EQ(std::vector<BYTE>(small.begin() + 3 * rowBytes, small.end()),
              std::vector<BYTE>(5, 0xAA));

    // Coded data cut at every length gives whole rows that match the page, never more. Each
    // truncated copy is its own allocation so that a read past its end is caught.
    for (std::size_t length = 0; length < coded.size(); length += 7) {
        const std::vector<BYTE> cut(coded.begin(), coded.begin() + static_cast<long>(length));
        std::vector<BYTE> output(page.size(), 0xAA);
        const std::size_t produced =
            DecodeGroup4(cut.data(), cut.size(), width, height, output.data(), output.size());
        ASSERT_EQ(produced % rowBytes, 0u);
        ASSERT_LE(produced, page.size());
        if (length < coded.size() / 2) {
            ASSERT_LT(produced, page.size() / 2 + rowBytes);
        }
        ASSERT_TRUE(
            std::equal(output.begin(), output.begin() + static_cast<long>(produced), page.begin()));
    }
}

}  // namespace
