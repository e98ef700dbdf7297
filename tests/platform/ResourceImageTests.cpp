// Cursor and bitmap files in resource scripts: each file is checked at build time, a cursor
// becomes Windows' group directory and images behind their hotspots, a bitmap loses its file
// header (and any gap before its pixels), and a file that is not what it claims is refused
// with the script's file and line.
#include <gtest/gtest.h>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/resources/BitmapResources.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"
#include "tests/support/ScriptFixture.h"

namespace {

using resources::ResourceEntry;
using resources::ResourceId;

// Turns bytes into a string because the fixture keeps its files as strings; building from the
// iterator pair keeps zero bytes, so binary files survive and can be cut with substr.
std::string Text(const std::vector<BYTE>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A 1-bit cursor file of one `size` x `size` image with its hotspot.
std::string CursorFile(int size, WORD hotX, WORD hotY) {
    // DIB rows are padded to whole 32-bit units: 32 one-bit pixels take (32 + 31) / 32 * 4 = 4
    // bytes.
    const DWORD rowBytes = static_cast<DWORD>((size + 31) / 32 * 4);
    // The header, two palette entries and two masks: for size 32 that is 40 + 8 + 2 * 4 * 32 = 304
    // bytes, so the whole file is 326 bytes.
    const DWORD image = 40 + 8 + 2 * rowBytes * static_cast<DWORD>(size);
    resources::ResourceWriter out;
    out.PutU16LE(0);
    out.PutU16LE(2);
    out.PutU16LE(1);
    // Width and height take one byte each in the file's directory, so sizes above 255 would be
    // cut.
    out.PutU8(static_cast<BYTE>(size));
    out.PutU8(static_cast<BYTE>(size));
    out.PutU8(2);
    out.PutU8(0);
    out.PutU16LE(hotX);
    out.PutU16LE(hotY);
    out.PutU32LE(image);
    // The image starts right after the 6-byte directory header and its one 16-byte entry, at 22.
    // The tests below cut and patch the file at this offset.
    out.PutU32LE(22);
    out.PutU32LE(40);
    out.PutU32LE(static_cast<DWORD>(size));
    out.PutU32LE(static_cast<DWORD>(2 * size));  // both masks
    out.PutU16LE(1);
    out.PutU16LE(1);
    for (int i = 0; i < 6; ++i)
        out.PutU32LE(0);
    out.PutU32LE(0);         // black
    out.PutU32LE(0xFFFFFF);  // white
    // The first half is the colour mask, all 0, and the second the AND mask, all 1: together they
    // leave the screen unchanged, a fully transparent cursor.
    for (DWORD i = 0; i < 2 * rowBytes * static_cast<DWORD>(size); ++i)
        out.PutU8(static_cast<BYTE>(i < rowBytes * static_cast<DWORD>(size) ? 0x00 : 0xFF));
    return Text(out.Data());
}

// A 24-bit bitmap file, `gap` spare bytes between its header and its pixels.
std::string BitmapFile(int width, int height, DWORD gap = 0) {
    // Rows are padded to four bytes: 3 pixels need 9 bytes and take 12, while 4 pixels fill 12
    // exactly.
    const DWORD rowBytes = static_cast<DWORD>((width * 24 + 31) / 32 * 4);
    const DWORD pixels = rowBytes * static_cast<DWORD>(height);
    resources::ResourceWriter out;
    out.PutU8('B');
    out.PutU8('M');
    out.PutU32LE(14 + 40 + gap + pixels);
    out.PutU32LE(0);
    // The pixel offset is where the gap shows: a reader that assumed 54 would take the spare bytes
    // for pixels.
    out.PutU32LE(14 + 40 + gap);
    out.PutU32LE(40);
    out.PutU32LE(static_cast<DWORD>(width));
    out.PutU32LE(static_cast<DWORD>(height));
    out.PutU16LE(1);
    out.PutU16LE(24);
    for (int i = 0; i < 6; ++i)
        out.PutU32LE(0);
    for (DWORD i = 0; i < gap; ++i)
        out.PutU8(0xEE);
    // Pixel bytes count up from 0, padding included, so a test can tell from a colour which byte
    // of the file it came from.
    for (DWORD i = 0; i < pixels; ++i)
        out.PutU8(static_cast<BYTE>(i));
    return Text(out.Data());
}

TEST(ResourceImageTests, CursorsBecomeAGroupAndImagesNumberedThroughTheScript) {
    ScriptFixture fixture;
    fixture.files["res/cursors/pencil.cur"] = CursorFile(32, 11, 20);
    fixture.files["res/cursors/line.cur"] = CursorFile(32, 7, 6);
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(
        fixture.Compile("135 CURSOR \"cursors\\\\pencil.cur\"\n"
                        "122 CURSOR DISCARDABLE \"cursors/line.cur\"\n",
                        entries, error))
        << error;
    // The groups are listed in script order, because the image ids checked below depend on that
    // order and not on the group numbers.
    for (WORD group : {WORD{135}, WORD{122}}) {
        SCOPED_TRACE(group);
        // Type 12 is Windows' group cursor, the directory a program asks for by name; type 1, used
        // below, holds the images it points to.
        const ResourceEntry* directory =
            ScriptFixture::Find(entries, ResourceId::Number(12), ResourceId::Number(group));
        ASSERT_NE(directory, nullptr);
        // Image ids run on across the script: pencil.cur comes first and gets 1, line.cur gets 2.
        // Starting again at 1 for the second group would make two images collide.
        const WORD imageId = group == 135 ? 1 : 2;
        const std::string file =
            fixture.files[group == 135 ? "res/cursors/pencil.cur" : "res/cursors/line.cur"];
        const DWORD imageSize = static_cast<DWORD>(file.size() - 22);
        resources::ResourceWriter expected;
        // Reserved word, type 2 for cursors, one image, width 32, height 64, one plane, one bit.
        // The height covers both masks, as in the image's own header, unlike the 32 in the file's
        // directory.
        for (int v : {0, 2, 1, 32, 64, 1, 1})
            expected.PutU16LE(static_cast<WORD>(v));
        // The size counts the two hotspot words put before the image: 304 + 4 = 308.
        expected.PutU32LE(imageSize + 4);
        expected.PutU16LE(imageId);
        EXPECT_EQ(directory->data, expected.Data());
        const ResourceEntry* image =
            ScriptFixture::Find(entries, ResourceId::Number(1), ResourceId::Number(imageId));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->data.size(), imageSize + 4);
        // The hotspot, then the image as the file holds it.
        EXPECT_EQ(image->data[0], group == 135 ? 11 : 7);
        // Bytes 0 and 2 are the low bytes of two little-endian words, x and then y.
        EXPECT_EQ(image->data[2], group == 135 ? 20 : 6);
        EXPECT_EQ(Text(image->data).substr(4), file.substr(22));
    }
}

TEST(ResourceImageTests, BitmapsLoseTheirFileHeaderAndAnyGapBeforeThePixels) {
    ScriptFixture fixture;
    fixture.files["res/plain.bmp"] = BitmapFile(3, 2);
    fixture.files["res/gap.bmp"] = BitmapFile(3, 2, 6);
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(
        fixture.Compile("259 BITMAP \"plain.bmp\"\nGap BITMAP \"gap.bmp\"\n", entries, error))
        << error;
    const ResourceEntry* plain =
        ScriptFixture::Find(entries, ResourceId::Number(2), ResourceId::Number(259));
    const ResourceEntry* gap =
        ScriptFixture::Find(entries, ResourceId::Number(2), ResourceId::Text(u"GAP"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(gap, nullptr);
    // Dropping the 14-byte file header turns the 78-byte file into 64 bytes: the 40-byte info
    // header and two rows of 12.
    EXPECT_EQ(Text(plain->data), fixture.files["res/plain.bmp"].substr(14));
    // gap.bmp is six bytes longer on disk, yet both resources must match. The filler 0xEE cannot
    // pass for a pixel byte, since those run from 0 to 23.
    EXPECT_EQ(gap->data, plain->data);
}

TEST(ResourceImageTests, LoadBitmapMakesTheBitmapWithItsRowsTheRightWayUp) {
    ScriptFixture fixture;
    // An 8-bit bitmap of two colours, 2 x 2, bottom row first: blue, red / red, blue.
    resources::ResourceWriter eight;
    eight.PutU8('B');
    eight.PutU8('M');
    eight.PutU32LE(14 + 40 + 8 + 8);
    eight.PutU32LE(0);
    eight.PutU32LE(14 + 40 + 8);
    for (DWORD v : {40u, 2u, 2u})
        eight.PutU32LE(v);
    eight.PutU16LE(1);
    eight.PutU16LE(8);
    // The fifth value, 2, is the count of colours used. Left at 0 it would mean the full 256 for
    // an 8-bit bitmap, and the pixels would be looked for far past the real palette.
    for (DWORD v : {0u, 0u, 0u, 0u, 2u, 0u})
        eight.PutU32LE(v);
    eight.PutU32LE(0x000000FF);  // colour 0: blue
    eight.PutU32LE(0x00FF0000);  // colour 1: red
    // Each row is two palette indices and two padding bytes.
    for (int v : {0, 1, 0, 0, 1, 0, 0, 0})
        eight.PutU8(static_cast<BYTE>(v));
    fixture.files["res/eight.bmp"] = Text(eight.Data());
    fixture.files["res/plain.bmp"] = BitmapFile(3, 2);
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(
        fixture.Compile("259 BITMAP \"plain.bmp\"\nEight BITMAP \"eight.bmp\"\n", entries, error))
        << error;
    HMODULE module = fixture.LoadAsModule(entries);
    ASSERT_NE(module, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);

    HBITMAP plain = LoadBitmapA(module, MAKEINTRESOURCEA(259));
    ASSERT_NE(plain, nullptr);
    BITMAP description{};
    ASSERT_NE(GetObject(plain, sizeof(description), &description), 0);
    EXPECT_EQ(description.bmWidth, 3);
    EXPECT_EQ(description.bmHeight, 2);
    // The DC's first bitmap is kept so that it can be selected again before the cleanup; a bitmap
    // cannot be deleted while it is selected into a DC.
    HGDIOBJ before = SelectObject(dc, plain);
    // The file's first row is the bottom one: bytes 0, 1, 2 are its first pixel's B, G, R.
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(2, 1, 0));
    // The top right pixel lies in the file's second row, at byte 12 + 2 * 3 = 18, so its blue,
    // green and red are 18, 19 and 20.
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(20, 19, 18));

    // The script names it Eight; the lookup ignores case.
    HBITMAP palette = LoadBitmapW(module, u"eight");
    ASSERT_NE(palette, nullptr);
    SelectObject(dc, palette);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    SelectObject(dc, before);
    DeleteObject(plain);
    DeleteObject(palette);
    DeleteDC(dc);

    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(260)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(259)), nullptr);
    FreeLibrary(module);

    // A forged resource that claims more rows, colours or header than it holds makes nothing.
    const ResourceEntry* resource =
        ScriptFixture::Find(entries, ResourceId::Number(2), ResourceId::Number(259));
    ASSERT_NE(resource, nullptr);
    // One byte short: 63 of the 64 bytes that the header calls for.
    std::vector<BYTE> cut(resource->data.begin(), resource->data.end() - 1);
    EXPECT_EQ(resources::BitmapFromPackedDib(cut.data(), cut.size()), nullptr);
    std::vector<BYTE> taller = resource->data;
    // Byte 8 is the low byte of the height, after the header's size and width. Three rows need 36
    // bytes of pixels where 24 are held.
    taller[8] = 3;
    EXPECT_EQ(resources::BitmapFromPackedDib(taller.data(), taller.size()), nullptr);
    // Any length below 40 cannot hold the info header, so its fields must not be read.
    for (size_t length = 0; length < 40; ++length)
        EXPECT_EQ(resources::BitmapFromPackedDib(resource->data.data(), length), nullptr);
}

TEST(ResourceImageTests, RefusesFilesThatAreNotWhatTheyClaim) {
    std::string cursor = CursorFile(32, 7, 6);
    std::string bitmap = BitmapFile(4, 4);
    std::string pngCursor = cursor;
    // The image's first four bytes, its header size, become a PNG signature; the file's length and
    // directory stay valid, so nothing but the image's format is wrong.
    pngCursor.replace(22, 4, "\x89PNG");
    std::string farImage = cursor;
    // The offset's low byte goes from 22 to 127, and 127 + 304 = 431 is past the file's 326 bytes.
    farImage[18] = '\x7F';  // the image's offset
    std::string wideBitmap = bitmap;
    wideBitmap[18] = '\x40';  // 64 pixels wide: more rows than the file holds
    std::string coreBitmap = bitmap;
    coreBitmap[14] = 20;  // no header of that size
    struct Case {
        const char* type;
        std::string file;
        const char* expected;
    };
    // Each file breaks one rule, so the message shows which check caught it. A hotspot x of 32 is
    // just outside columns 0 to 31, for example, and a bitmap cut to 30 bytes keeps 16 of the
    // header's 40.
    const Case cases[] = {
        {"CURSOR", bitmap, "file.bin: not a cursor file"},
        {"CURSOR", CursorFile(32, 32, 6), "cursor hotspot outside the image"},
        {"CURSOR", cursor.substr(0, cursor.size() - 1), "cursor image past the end of the file"},
        {"CURSOR", pngCursor, "cursor image is not a bitmap"},
        {"CURSOR", farImage, "cursor image past the end of the file"},
        {"CURSOR", cursor.substr(0, 6) + std::string("\0\0", 2), "cursor directory cut short"},
        {"BITMAP", cursor, "not a bitmap file"},
        {"BITMAP", wideBitmap, "bitmap's pixels cut short"},
        {"BITMAP", coreBitmap, "unknown bitmap header"},
        {"BITMAP", bitmap.substr(0, 30), "bitmap header cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScriptFixture fixture;
        fixture.files["res/file.bin"] = c.file;
        std::vector<ResourceEntry> entries;
        std::string error;
        EXPECT_FALSE(
            fixture.Compile(std::string("\n1 ") + c.type + " \"file.bin\"\n", entries, error));
        EXPECT_EQ(error.rfind("res/main.rc:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
