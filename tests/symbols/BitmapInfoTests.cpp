// MakeBitmapInfo: the header of an image buffer's size and the fixed palettes by depth, or the
// palette a caller gives.
#include <gtest/gtest.h>

#include <vector>

#include "symbols/dib/BitmapInfo.h"
#include "symbols/dib/Dib.h"

namespace {

// The buffer's constructor is private to its release, so a test holds it like a reader does.
NewImageBuffer Buffer(LONG width, LONG height, WORD bits) {
    return CreateImageBuffer({width, height}, bits, bits >= 24 ? kLayoutBgr : kLayoutOneSample);
}

// Lists red first although RGBQUAD stores blue first, so the expected values read as plain RGB.
std::vector<int> Colour(const RGBQUAD& quad) {
    return {quad.rgbRed, quad.rgbGreen, quad.rgbBlue, quad.rgbReserved};
}

TEST(BitmapInfoTests, HeaderFollowsTheBufferAndTheDepth) {
    const auto buffer = Buffer(5, 3, 8);
    // The buffer has 8 bits and the call asks for 24: width and height come from the buffer, the
    // depth from the argument.
    symbols::BitmapInfoBlock info(MakeBitmapInfo(buffer.get(), 24, nullptr));
    ASSERT_NE(info, nullptr);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 5);
    EXPECT_EQ(header.biHeight, 3);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, 16u * 3u);  // 15 bytes padded to 16
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(header.biClrImportant, 0u);
    EXPECT_EQ(header.biXPelsPerMeter, 0);

    symbols::BitmapInfoBlock grey(MakeBitmapInfo(buffer.get(), 8, nullptr));
    EXPECT_EQ(grey->bmiHeader.biClrUsed, 256u);
    // Five one-byte pixels pad to 8 bytes a row, so three rows take 24.
    EXPECT_EQ(grey->bmiHeader.biSizeImage, 8u * 3u);
}

TEST(BitmapInfoTests, FixedPalettesByDepth) {
    struct Entry {
        int bits;
        unsigned index;
        std::vector<int> rgb;
    };
    // The 8-bit rows scale each field to 0..255 and round to the nearest: for index 118, red 3
    // gives 3 * 255 / 7 = 109 (6D), green 5 gives 182 (B6) and blue 2 gives 2 * 255 / 3 = 170
    // (AA). Rounding matters for green 2, where 72.9 becomes 73 (49).
    const Entry entries[] = {
        {1, 0, {0, 0, 0, 0}},
        {1, 1, {255, 255, 255, 0}},
        {4, 1, {0x00, 0x00, 0x80, 0}},
        {4, 7, {0x80, 0x00, 0x00, 0}},
        {4, 14, {0xFF, 0xE1, 0xFF, 0}},
        {4, 15, {0xFF, 0xFF, 0xFF, 0}},
        // 3-3-2: red 3 (6D), green 5 (B6), blue 2 (AA).
        {8, (3u << 5) | (5u << 2) | 2u, {0x6D, 0xB6, 0xAA, 0}},
        {8, (1u << 5) | (2u << 2) | 1u, {0x24, 0x49, 0x55, 0}},
        {8, (4u << 5) | (6u << 2) | 3u, {0x92, 0xDB, 0xFF, 0}},
        {8, 255, {0xFF, 0xFF, 0xFF, 0}},
    };
    for (const Entry& entry : entries) {
        const auto buffer = Buffer(1, 1, static_cast<WORD>(entry.bits));
        symbols::BitmapInfoBlock info(MakeBitmapInfo(buffer.get(), entry.bits, nullptr));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Colour(DibColourTable(info.get())[entry.index]), entry.rgb)
            << entry.bits << " bits, index " << entry.index;
    }
}

// The caller's palette is packed in threes, red first and without a reserved byte, so one bit of
// depth needs 2 * 3 = 6 bytes. The table entries hold the same colours in RGBQUAD order with the
// reserved byte at 0.
TEST(BitmapInfoTests, GivenPaletteIsStoredBlueGreenRed) {
    const auto buffer = Buffer(2, 2, 1);
    const BYTE palette[] = {10, 20, 30, 40, 50, 60};
    symbols::BitmapInfoBlock info(MakeBitmapInfo(buffer.get(), 1, palette));
    ASSERT_NE(info, nullptr);
    const RGBQUAD* table = DibColourTable(info.get());
    EXPECT_EQ(Colour(table[0]), (std::vector<int>{10, 20, 30, 0}));
    EXPECT_EQ(Colour(table[1]), (std::vector<int>{40, 50, 60, 0}));
    EXPECT_EQ(table[1].rgbBlue, 60);
}

}  // namespace
