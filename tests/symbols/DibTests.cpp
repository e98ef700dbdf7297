// CDIB's blocks and BMP files: the layout Create makes, what Write puts in a file and Read takes
// back, and damaged files that Read refuses whole, leaving the object empty.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "symbols/dib/Dib.h"
#include "tests/support/TempFolder.h"

namespace {

// The bytes of a BMP file: file header, info header, colour table and pixels, as given.
struct BmpBytes {
    // Stored little-endian, this gives the bytes 'B', 'M'.
    WORD type = 0x4D42;
    // 14 bytes of file header and 40 of info header. A test that adds a colour table must move
    // this by the table's size.
    DWORD offBits = 54;
    // Two 24-bit pixels take 6 bytes, padded to 8 a row, so two rows match the 16 bytes of pixels
    // below.
    BITMAPINFOHEADER info{40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::string table;
    std::string pixels = std::string(16, '\x11');
    // Bytes to drop from the end of the file.
    std::size_t cut = 0;

    // Builds the file anew from the current fields and applies the cut last, across all parts, so
    // cut must not exceed the whole size. The header's file size stays 0, and the undamaged file
    // is still read, so Read does not depend on that field.
    std::string File() const {
        BITMAPFILEHEADER header{type, 0, 0, 0, offBits};
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
        bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
        bytes += table;
        bytes += pixels;
        bytes.resize(bytes.size() - cut);
        return bytes;
    }
};

class DibTests : public ::testing::Test {
protected:
    // Returns what Read returns: the number of bytes taken, or 0 for a refused file.
    DWORD ReadFile(CDIB& picture, const std::string& bytes) {
        folder_.Write("picture.bmp", bytes);
        CFile file;
        EXPECT_TRUE(file.Open(folder_.File("picture.bmp").c_str(), CFile::modeRead));
        return picture.Read(file);
    }
    std::string WriteFile(CDIB& picture, DWORD* written) {
        CFile file;
        EXPECT_TRUE(
            file.Open(folder_.File("out.bmp").c_str(), CFile::modeCreate | CFile::modeWrite));
        *written = picture.Write(file);
        // Closed before the file is read back, so the bytes returned are the finished file.
        file.Close();
        return folder_.Read("out.bmp");
    }

    TempFolder folder_;
};

TEST_F(DibTests, CreateMakesAWhitePictureWithPaddedRows) {
    CDIB picture;
    ASSERT_TRUE(picture.Create(3, 2, 24));
    const BITMAPINFOHEADER& info = picture.GetHeader()->bmiHeader;
    // Three 24-bit pixels take 9 bytes, padded to 12; two rows make the 24 bytes of biSizeImage.
    EXPECT_EQ(picture.GetRowBytes(), 12u);
    EXPECT_EQ(info.biSizeImage, 24u);
    EXPECT_EQ(info.biClrUsed, 0u);
    EXPECT_EQ(info.biXPelsPerMeter, 100);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.GetBits()), 24),
              std::string(24, '\xFF'));

    // Creating again on the same object replaces the earlier picture. With 8 bits the header
    // counts all 256 colours, and the 5-byte row pads to 8.
    ASSERT_TRUE(picture.Create(5, 1, 8));
    EXPECT_EQ(picture.GetHeader()->bmiHeader.biClrUsed, 256u);
    EXPECT_EQ(picture.GetHeader()->bmiHeader.biClrImportant, 256u);
    EXPECT_EQ(picture.GetRowBytes(), 8u);
    const BYTE* table = reinterpret_cast<const BYTE*>(DibColourTable(picture.GetHeader()));
    // Create fills the 256 * 4 bytes of the table with the byte 'x', not with a usable range of
    // colours, so a caller has to set the colours itself.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table), 1024), std::string(1024, 'x'));
    EXPECT_EQ(picture.GetPaletteSize(), 1024u);

    // A refused size also drops the picture held before, which is why the header is null
    // afterwards.
    EXPECT_FALSE(picture.Create(0, 4, 24));
    EXPECT_EQ(picture.GetHeader(), nullptr);
    EXPECT_FALSE(picture.Create(4, 4, 2));
    EXPECT_FALSE(picture.Create(1 << 20, 1 << 20, 24));  // past the pixel limit
}

TEST_F(DibTests, WriteAndReadABmpFile) {
    CDIB picture;
    ASSERT_TRUE(picture.Create(3, 2, 24));
    // Each byte gets its own value, so swapped rows or shifted pixels would show in the comparison
    // below.
    for (DWORD i = 0; i < 24; ++i)
        picture.GetBits()[i] = static_cast<BYTE>(i);
    DWORD written = 0;
    const std::string bytes = WriteFile(picture, &written);
    // 14 + 40 + 24 bytes: both headers, no colour table, and two rows of 12.
    EXPECT_EQ(written, 78u);
    ASSERT_EQ(bytes.size(), 78u);
    BITMAPFILEHEADER header{};
    std::memcpy(&header, bytes.data(), sizeof(header));
    // The file header is packed: its fields are read by value.
    const WORD type = header.bfType;
    const DWORD size = header.bfSize;
    const DWORD offBits = header.bfOffBits;
    EXPECT_EQ(type, 0x4D42);
    EXPECT_EQ(size, 78u);
    EXPECT_EQ(offBits, 54u);

    CDIB copy;
    EXPECT_EQ(ReadFile(copy, bytes), 78u);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(std::memcmp(copy.GetBits(), picture.GetBits(), 24), 0);
    // A 24-bit file without a colour table leaves no palette.
    EXPECT_EQ(copy.GetPalette(), nullptr);
}

TEST_F(DibTests, ReadMakesThePaletteOfTheColourTable) {
    BmpBytes file;
    file.info.biBitCount = 8;
    // Two colours instead of the full 256 make a table of 8 bytes, so the pixels start at 54 + 8 =
    // 62. Each 2-pixel row pads to 4 bytes, and the whole file has 62 + 8 = 70.
    file.info.biClrUsed = 2;
    // The length is given because the literal contains NUL bytes, which would otherwise end the
    // string after three bytes.
    file.table = std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8);
    file.offBits = 62;
    file.pixels = std::string(8, '\x01');
    CDIB picture;
    EXPECT_EQ(ReadFile(picture, file.File()), 70u);
    ASSERT_NE(picture.GetPalette(), nullptr);
    // With no output buffer, GetPaletteEntries returns the number of entries in the palette.
    ASSERT_EQ(GetPaletteEntries(picture.GetPalette(), 0, 0, nullptr), 2u);
    PALETTEENTRY second{};
    ASSERT_EQ(GetPaletteEntries(picture.GetPalette(), 1, 1, &second), 1u);
    // The file stores 40 50 60 as blue, green, red, so the palette entry reads 60 50 40.
    EXPECT_EQ((std::vector<int>{second.peRed, second.peGreen, second.peBlue, second.peFlags}),
              (std::vector<int>{0x60, 0x50, 0x40, 0}));
    EXPECT_EQ(picture.GetPaletteSize(), 8u);
}

TEST_F(DibTests, ReadRefusesDamagedFilesWhole) {
    struct Damage {
        const char* name;
        void (*apply)(BmpBytes&);
    };
    // Each entry makes one change to a file that is otherwise accepted. The header cut leaves 10
    // of the 14 bytes. The colour count 0x40000000 times 4 wraps to 0 in 32 bits, so a check on
    // the wrapped product would see an empty table.
    const Damage damages[] = {
        {"not BM", [](BmpBytes& f) { f.type = 0x4D43; }},
        {"file header cut", [](BmpBytes& f) { f.cut = f.File().size() - 10; }},
        {"offset inside the file header", [](BmpBytes& f) { f.offBits = 10; }},
        {"offset inside the info header", [](BmpBytes& f) { f.offBits = 40; }},
        {"offset past the file", [](BmpBytes& f) { f.offBits = 100000; }},
        {"info header cut",
         [](BmpBytes& f) {
             // Without pixels the file has 54 bytes; cutting 20 leaves only half of the info
             // header.
             f.pixels.clear();
             f.cut = 20;
         }},
        {"header smaller than 40 bytes", [](BmpBytes& f) { f.info.biSize = 12; }},
        {"colour table past the offset", [](BmpBytes& f) { f.info.biClrUsed = 0x40000000; }},
        {"rows past the file", [](BmpBytes& f) { f.cut = 1; }},
        {"rows of a huge height", [](BmpBytes& f) { f.info.biHeight = 0x7FFFFFFF; }},
        {"negative width", [](BmpBytes& f) { f.info.biWidth = -2; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        BmpBytes file;
        damage.apply(file);
        CDIB picture;
        // The object starts with a picture, so the null checks below show that a failed read
        // clears old contents.
        ASSERT_TRUE(picture.Create(2, 2, 24));
        EXPECT_EQ(ReadFile(picture, file.File()), 0u);
        EXPECT_EQ(picture.GetHeader(), nullptr);
        EXPECT_EQ(picture.GetBits(), nullptr);
        EXPECT_EQ(picture.GetPalette(), nullptr);
    }
    // The unchanged file reads in full, 14 + 40 + 16 bytes, so each refusal above comes from its
    // own damage.
    BmpBytes sound;
    CDIB picture;
    EXPECT_EQ(ReadFile(picture, sound.File()), 70u);
}

TEST_F(DibTests, PaletteSizeFollowsColoursUsedThenTheBitCount) {
    struct Case {
        WORD bits;
        DWORD used;
        DWORD bytes;
    };
    // With no colours given, depths up to 8 use 2 to the power of the bits, so 4 bits take 16 * 4
    // = 64 bytes, and 24 bits take none. A given count wins at any of these depths: 2 colours at
    // 24 bits take 8 bytes.
    const Case cases[] = {{1, 0, 8}, {4, 0, 64}, {8, 0, 1024}, {24, 0, 0}, {8, 3, 12}, {24, 2, 8}};
    for (const Case& example : cases) {
        BITMAPINFOHEADER info{40, 1, 1, 1, example.bits, BI_RGB, 4, 0, 0, example.used, 0};
        // Room for the header, the largest table and one 4-byte row. The same block also serves as
        // the pixels, since their values do not matter here.
        BYTE packed[40 + 1024 + 4] = {};
        std::memcpy(packed, &info, sizeof(info));
        CDIB picture;
        ASSERT_TRUE(picture.CreateFromPacked(reinterpret_cast<BITMAPINFO*>(packed), packed));
        EXPECT_EQ(picture.GetPaletteSize(), example.bytes) << example.bits << " " << example.used;
    }
    CDIB empty;
    EXPECT_EQ(empty.GetPaletteSize(), 0u);
    EXPECT_FALSE(empty.CreateFromPacked(nullptr, nullptr));
}

TEST_F(DibTests, ColoursClaimedPastTheHeaderBlockAreNeitherReadNorWritten) {
    // The packed header holds no table for 24 bits, so 16 claimed colours lie outside it.
    BITMAPINFOHEADER info{40, 1, 1, 1, 24, BI_RGB, 4, 0, 0, 16, 0};
    const BYTE pixels[4] = {1, 2, 3, 0};
    CDIB picture;
    // The claimed 16 colours would take 64 bytes beyond the 40-byte header. The picture itself is
    // accepted, but making a palette fails and Write reports 0.
    ASSERT_TRUE(picture.CreateFromPacked(reinterpret_cast<BITMAPINFO*>(&info), pixels));
    EXPECT_FALSE(picture.CreatePalette());
    DWORD written = 1;
    WriteFile(picture, &written);
    EXPECT_EQ(written, 0u);
}

TEST_F(DibTests, SerializeStoresAndLoadsThroughTheArchivesFile) {
    CDIB picture;
    ASSERT_TRUE(picture.Create(2, 2, 24));
    picture.GetBits()[0] = 7;
    {
        CFile file;
        ASSERT_TRUE(file.Open(folder_.File("a.bmp").c_str(), CFile::modeCreate | CFile::modeWrite));
        // Declared after the file, so it is destroyed first and flushes its buffer while the file
        // is still open. The block ends both before the file is opened for reading.
        CArchive archive(&file, CArchive::store);
        picture.Serialize(archive);
    }
    CDIB loaded;
    CFile file;
    ASSERT_TRUE(file.Open(folder_.File("a.bmp").c_str(), CFile::modeRead));
    CArchive archive(&file, CArchive::load);
    loaded.Serialize(archive);
    ASSERT_NE(loaded.GetBits(), nullptr);
    EXPECT_EQ(loaded.GetBits()[0], 7);
    EXPECT_TRUE(loaded.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(loaded.GetRuntimeClass()->m_lpszClassName, "CDIB");
}

}  // namespace
