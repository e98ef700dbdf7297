// The bounded reader every reader of outside bytes shares and the writer beside it: a read past
// the end fails and moves nothing; what the writer puts, the cursor reads back.
#include <gtest/gtest.h>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"

namespace {

// One cursor walks all 12 bytes: two 2-byte and two 4-byte reads use them up exactly, so each
// expected value depends on the reads before it and their order.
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
    // The bytes 05 06 07 08 read little-endian put the last one on top, giving 0x08070605.
    EXPECT_EQ(dword, 0x08070605u);
    ASSERT_TRUE(cursor.ReadU32BE(dword));
    EXPECT_EQ(dword, 0x090A0B0Cu);
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_FALSE(cursor.ReadU8(byte));
    // Seek takes an offset from the start, so 11 is the last of the 12 bytes, and it works even
    // from the end after a failed read.
    ASSERT_TRUE(cursor.Seek(11));
    ASSERT_TRUE(cursor.ReadU8(byte));
    EXPECT_EQ(byte, 0x0C);
    LONG negative = 0;
    const BYTE minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
    ByteCursor signedCursor(minusTwo, 4);
    // FE FF FF FF is 0xFFFFFFFE in little-endian order, which is -2 as a signed 32-bit value.
    ASSERT_TRUE(signedCursor.ReadS32LE(negative));
    EXPECT_EQ(negative, -2);
}

TEST(ByteCursorTests, ShortReadsFailWithoutMoving) {
    const BYTE bytes[] = {1, 2, 3};
    ByteCursor cursor(bytes, sizeof bytes);
    // One byte skipped leaves two, so the requests for three or four bytes below all fall short.
    ASSERT_TRUE(cursor.Skip(1));
    // The recognisable start value shows that a failed read leaves its output alone.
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
    // Split gives the next two bytes to the other cursor and moves this one past them. The part
    // counts from its own start, so its first read sees 02 03.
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

// What the writer puts, the cursor reads back in the same forms; a magic that does not match,
// or a string or vector the bytes cannot hold, fails without moving.
TEST(ByteCursorTests, ReadsBackWhatTheWriterPuts) {
    const GUID guid = {
        0x2750FBD0, 0x61EC, 0x11D2, {0xB6, 0xAE, 0x00, 0x10, 0x5A, 0x1B, 0x06, 0x57}};
    std::vector<BYTE> bytes;
    ByteWriter writer(bytes);
    writer.PutBytes("MAGC", 4);
    writer.PutU8(0x7F);
    writer.PutU16LE(0xBEEF);
    writer.PutU32LE(0x01020304);
    writer.PutGuid(guid);
    writer.PutUtf16LE(u"K\u00e9y");
    writer.PutBytes("\x09\x08", 2);
    // The text adds 6 bytes for three UTF-16 units: the writer puts neither a length nor a
    // terminator, so the reader must be told the count.
    ASSERT_EQ(bytes.size(), 4u + 1 + 2 + 4 + 16 + 6 + 2);
    // Offset 7 follows the 4-byte magic, one byte and one 16-bit value, and holds the low byte of
    // 0x01020304.
    EXPECT_EQ(bytes[7], 0x04) << "little-endian";
    EXPECT_EQ(bytes[11], 0xD0) << "Data1 little-endian";

    ByteCursor cursor(bytes.data(), bytes.size());
    EXPECT_FALSE(cursor.ReadMagic("MAGX", 4));
    EXPECT_EQ(cursor.Position(), 0u);
    ASSERT_TRUE(cursor.ReadMagic("MAGC", 4));
    BYTE byte = 0;
    WORD word = 0;
    DWORD dword = 0;
    GUID read{};
    std::u16string text;
    std::vector<BYTE> tail;
    // The && chain evaluates from left to right and stops at the first failure, so the reads
    // follow the order of the puts.
    ASSERT_TRUE(cursor.ReadU8(byte) && cursor.ReadU16LE(word) && cursor.ReadU32LE(dword) &&
                cursor.ReadGuid(read));
    EXPECT_EQ(byte, 0x7F);
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(dword, 0x01020304u);
    EXPECT_EQ(read, guid);
    // Eight bytes are left here, six of text and two of tail; five units would need ten.
    EXPECT_FALSE(cursor.ReadUtf16LE(5, text)) << "more units than bytes";
    ASSERT_TRUE(cursor.ReadUtf16LE(3, text));
    EXPECT_EQ(text, u"K\u00e9y");
    EXPECT_FALSE(cursor.ReadVector(3, tail));
    ASSERT_TRUE(cursor.ReadVector(2, tail));
    EXPECT_EQ(tail, (std::vector<BYTE>{9, 8}));
    EXPECT_TRUE(cursor.AtEnd());
}

TEST(ByteCursorTests, BigEndianWritesReadBackAndLieMostSignificantFirst) {
    std::vector<BYTE> bytes;
    ByteWriter writer(bytes);
    writer.PutU16BE(0xBEEF);
    writer.PutU32BE(0x01020304);
    // Comparing the raw bytes matters because a writer and a reader that shared the same wrong
    // order would still round-trip.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04}));
    ByteCursor cursor(bytes.data(), bytes.size());
    WORD word = 0;
    DWORD dword = 0;
    ASSERT_TRUE(cursor.ReadU16BE(word) && cursor.ReadU32BE(dword));
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(dword, 0x01020304u);
}

}  // namespace
