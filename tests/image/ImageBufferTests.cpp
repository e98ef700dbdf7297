// ImageBuffer: stride and palette rules, the size limit on pixel memory, row access, the
// bilevel helpers and reference counting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/core/ImageBuffer.h"
#include "image/core/SizeLimits.h"

namespace {

// Holds a buffer made in a test and releases it at the end.
NewImageBuffer Make(LONG width, LONG height, WORD bits, PixelLayout layout) {
    return NewImageBuffer(new ImageBuffer({width, height}, bits, layout));
}

TEST(ImageBufferTests, StrideAndPaletteByLayout) {
    struct Case {
        LONG width;
        WORD bits;
        PixelLayout layout;
        DWORD stride;
        LONG palette;
    };
    const Case cases[] = {
        {1, 1, kLayoutOneSample, 4, 2},  {33, 1, kLayoutOneSample, 8, 2},
        {3, 4, kLayoutOneSample, 4, 16}, {5, 8, kLayoutOneSample, 8, 256},
        {3, 24, kLayoutBgr, 12, 256},    {5, 24, kLayoutRgb, 16, 256},
        {3, 32, kLayoutRgba, 12, 256},   {2, 16, kLayoutOneSample, 4, 65536},
        {10, 24, kLayoutNoPixels, 0, 0}, {10, 8, kLayoutTiledBilevel, 0, 0},
        {0, 24, kLayoutBgr, 0, 256},
    };
    for (const Case& c : cases) {
        NewImageBuffer buffer = Make(c.width, 2, c.bits, c.layout);
        EXPECT_EQ(buffer->stride, c.stride) << c.width << "x" << c.bits << " layout " << c.layout;
        EXPECT_EQ(buffer->paletteCount, c.palette) << c.width << "x" << c.bits;
        if (c.layout < kLayoutNoPixels) {
            EXPECT_EQ(GetRowStride({c.width, 2}, c.bits), c.stride);
        }
    }
}

TEST(ImageBufferTests, FreshBufferDefaults) {
    NewImageBuffer buffer = Make(7, 3, 24, kLayoutBgr);
    EXPECT_EQ(buffer->refCount, 0);
    EXPECT_EQ(buffer->mostlyZero, 1);
    EXPECT_EQ(buffer->resolutionUnit, 0);
    EXPECT_EQ(buffer->xResolution, 0.0f);
    EXPECT_EQ(buffer->allocationFailed, 0u);
    EXPECT_EQ(buffer->ownsPixels, 1);
    // Pixel memory starts zeroed, padding included, so no old heap bytes reach a thumbnail.
    const std::vector<BYTE> zeros(buffer->PixelBytes(), 0);
    EXPECT_EQ(std::memcmp(buffer->pixels, zeros.data(), zeros.size()), 0);
}

TEST(ImageBufferTests, ForgedSizesFailLikeAFailedAllocation) {
    struct Case {
        LONG width;
        LONG height;
        WORD bits;
    };
    const Case cases[] = {
        {-1, 10, 24},
        {10, -1, 8},
        {0x40000000, 1, 32},
        {65536, 65536, 24},
        {0x7FFFFFFF, 0x7FFFFFFF, 32},
        {0x7FFFFFFF, 1, 8},
        {16384, 16385, 32},  // one row past 1 GiB
    };
    for (const Case& c : cases) {
        NewImageBuffer buffer = Make(c.width, c.height, c.bits, kLayoutRgba);
        EXPECT_EQ(buffer->allocationFailed, 1u) << c.width << "x" << c.height;
        EXPECT_EQ(buffer->pixels, nullptr);
        EXPECT_EQ(buffer->GetRow(0), nullptr);
        EXPECT_FALSE(CreateImageBuffer({c.width, c.height}, c.bits, kLayoutRgba));
    }
    NewImageBuffer empty = Make(0, 0, 24, kLayoutBgr);  // 0 x 0 stays allowed
    EXPECT_EQ(empty->allocationFailed, 0u);
    EXPECT_NE(empty->pixels, nullptr);
    EXPECT_EQ(GetRowStride({-5, 1}, 24), 0u);
    EXPECT_EQ(GetRowStride({0x7FFFFFFF, 1}, 32), 0u);
}

TEST(ImageBufferTests, PutRowAndGetRow) {
    NewImageBuffer buffer = Make(16, 3, 1, kLayoutOneSample);
    ASSERT_EQ(buffer->stride, 4u);
    BYTE row[4] = {0x0F, 0xF0, 0x00, 0xFF};
    buffer->PutRow(row, 1);
    EXPECT_EQ(std::memcmp(buffer->GetRow(1), row, 4), 0);

    buffer->PutRow(row, 2, 0, 0, TRUE);  // inverts the caller's bytes, then stores them
    const BYTE inverted[4] = {0xF0, 0x0F, 0xFF, 0x00};
    EXPECT_EQ(std::memcmp(row, inverted, 4), 0);
    EXPECT_EQ(std::memcmp(buffer->GetRow(2), inverted, 4), 0);

    // The whole block, spare bytes included: (n | 15) + 1 for n pixel bytes.
    const std::size_t block = static_cast<std::size_t>((buffer->PixelBytes() | 15u) + 1u);
    const std::vector<BYTE> before(buffer->pixels, buffer->pixels + block);
    buffer->PutRow(row, 3);  // row = height: nothing
    buffer->PutRow(row, -1);
    EXPECT_EQ(std::vector<BYTE>(buffer->pixels, buffer->pixels + before.size()), before);
    EXPECT_EQ(buffer->GetRow(3), nullptr);
    EXPECT_EQ(buffer->GetRow(-1), nullptr);

    const BYTE counter = buffer->tiles.rowAccessCounter;
    buffer->GetRow(0);
    EXPECT_EQ(buffer->tiles.rowAccessCounter, static_cast<BYTE>(counter + 1));

    NewImageBuffer noPixels = Make(4, 4, 0, kLayoutNoPixels);
    noPixels->PutRow(row, 0);
    EXPECT_EQ(noPixels->GetRow(0), nullptr);
}

TEST(ImageBufferTests, InvertAndMostlyZero) {
    NewImageBuffer buffer = Make(8, 2, 1, kLayoutOneSample);  // 16 pixels, stride 4
    EXPECT_TRUE(IsMonoImageMostlyZero(buffer.get()));
    buffer->pixels[0] = 0xFF;  // 8 set bits: not fewer than 16 / 2
    EXPECT_FALSE(IsMonoImageMostlyZero(buffer.get()));
    buffer->pixels[0] = 0x7F;
    EXPECT_TRUE(IsMonoImageMostlyZero(buffer.get()));

    InvertMonoImage(buffer.get());
    EXPECT_EQ(buffer->pixels[0], 0x80);
    EXPECT_EQ(buffer->pixels[7], 0xFF);  // every stride byte of every row

    NewImageBuffer grey = Make(8, 2, 8, kLayoutOneSample);
    grey->pixels[0] = 5;
    InvertMonoImage(grey.get());
    EXPECT_EQ(grey->pixels[0], 5);
    EXPECT_FALSE(IsMonoImageMostlyZero(grey.get()));
}

TEST(ImageBufferTests, ReleaseDestroysWhenTheCountFalls) {
    // With AddressSanitizer a release too early or too late fails this test.
    auto* buffer = new ImageBuffer({2, 2}, 24, kLayoutBgr);
    ++buffer->refCount;  // held by a handle
    ++buffer->refCount;  // and by a caller
    buffer->Release();
    EXPECT_EQ(buffer->refCount, 1);
    buffer->Release();  // destroyed here

    auto* never = new ImageBuffer({2, 2}, 24, kLayoutBgr);
    never->Release();  // a count never raised: the first release destroys
}

TEST(ImageBufferTests, GivenPixelsAreOwnedOnlyWhenAsked) {
    auto* memory = static_cast<BYTE*>(std::calloc(64, 1));
    {
        NewImageBuffer borrowing(new ImageBuffer({4, 4}, 8, kLayoutOneSample, memory, false));
        EXPECT_EQ(borrowing->pixels, memory);
        EXPECT_EQ(borrowing->ownsPixels, 0);
    }
    memory[0] = 1;  // still ours
    NewImageBuffer owning(new ImageBuffer({4, 4}, 8, kLayoutOneSample, memory, true));
    EXPECT_EQ(owning->ownsPixels, 1);
}

}  // namespace
