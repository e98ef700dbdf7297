// The bounded cursor every reader of outside bytes shares, and the pixel-memory limit: a read
// past the end fails and moves nothing, and a size past the limit is refused.
#include <gtest/gtest.h>

#include "image/core/ByteCursor.h"
#include "image/core/SizeLimits.h"

namespace {

TEST(ByteCursorTests, ReadsBothByteOrders) {
    const BYTE bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};
    ByteCursor cursor(bytes, sizeof bytes);
    WORD word = 0;
    DWORD dword = 0;
    BYTE byte = 0;
    ASSERT_TRUE(cursor.ReadU16LE(word));
    EXPECT_EQ(word, 0x0201);
    ASSERT_TRUE(cursor.ReadU16BE(word));
    EXPECT_EQ(word, 0x0304);
    ASSERT_TRUE(cursor.ReadU32LE(dword));
    EXPECT_EQ(dword, 0x08070605u);
    ASSERT_TRUE(cursor.ReadU32BE(dword));
    EXPECT_EQ(dword, 0x090A0B0Cu);
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_FALSE(cursor.ReadU8(byte));
    ASSERT_TRUE(cursor.Seek(11));
    ASSERT_TRUE(cursor.ReadU8(byte));
    EXPECT_EQ(byte, 0x0C);
    LONG negative = 0;
    const BYTE minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
    ByteCursor signedCursor(minusTwo, 4);
    ASSERT_TRUE(signedCursor.ReadS32LE(negative));
    EXPECT_EQ(negative, -2);
}

TEST(ByteCursorTests, ShortReadsFailWithoutMoving) {
    const BYTE bytes[] = {1, 2, 3};
    ByteCursor cursor(bytes, sizeof bytes);
    ASSERT_TRUE(cursor.Skip(1));
    DWORD dword = 0xDEADBEEF;
    EXPECT_FALSE(cursor.ReadU32LE(dword));
    EXPECT_EQ(dword, 0xDEADBEEFu);
    EXPECT_EQ(cursor.Position(), 1u);
    BYTE out[4] = {};
    EXPECT_FALSE(cursor.ReadBytes(out, 3));
    EXPECT_FALSE(cursor.Skip(3));
    EXPECT_FALSE(cursor.Seek(4));
    EXPECT_EQ(cursor.Remaining(), 2u);
    ByteCursor part;
    EXPECT_FALSE(cursor.Split(3, part));
    ASSERT_TRUE(cursor.Split(2, part));
    EXPECT_EQ(part.Size(), 2u);
    EXPECT_TRUE(cursor.AtEnd());
    WORD word = 0;
    ASSERT_TRUE(part.ReadU16BE(word));
    EXPECT_EQ(word, 0x0203);
    ByteCursor none(nullptr, 100);  // no bytes: nothing to read, whatever the size says
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(none.ReadU8(out[0]));
}

TEST(SizeLimitTests, ProductsAndStridesIn64Bits) {
    EXPECT_EQ(CheckedImageBytes(4, 5), 20u);
    EXPECT_EQ(CheckedImageBytes(kMaxImageBytes, 1), kMaxImageBytes);
    EXPECT_FALSE(CheckedImageBytes(kMaxImageBytes, 2));
    EXPECT_FALSE(CheckedImageBytes(0xFFFFFFFFu, 0xFFFFFFFFu));  // would wrap in 32 bits
    EXPECT_FALSE(CheckedImageBytes(65536, 65536));
    EXPECT_EQ(CheckedImageBytes(0, 0xFFFFFFFFu), std::nullopt);  // a factor past the limit
    EXPECT_EQ(RowStride64(1, 1), 4u);
    EXPECT_EQ(RowStride64(0x7FFFFFFF, 32), 0x1FFFFFFFCull);
    EXPECT_EQ(RowStride64(-1, 24), 0u);
}

}  // namespace
