// Symbol pictures made from image files: fitting, the conversion of every depth to 24-bit rows,
// the framed 64 x 64 bitmap of a fixture of each format against reference pictures kept beside
// the tests, and files that give no picture, only a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/loader/Module.h"
#include "platform/resources/BitmapResources.h"
#include "platform/resources/Resources.h"
#include "res/resource.h"
#include "symbols/dib/PictureRows.h"
#include "symbols/dib/SymbolPicture.h"
#include "tests/image/support/FixtureWriters.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace symbols;

const char kUnknownType[] = "Can not determine the image type for the selected file.";
const char kBitmapNotLoaded[] = "The selected bitmap file could not be loaded.";
const char kUnsupported[] = "The image format of the selected file is not currently support.";

std::string Fixture(const std::string& name) {
    return std::string(ANNOVEX_IMAGE_FIXTURES) + "/" + name;
}

// The module's resources (strings, bitmaps 244 and 259) are the resource module's.
class SymbolPictureTests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE, LOAD_LIBRARY_AS_DATAFILE));
        dc_ = CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        DeleteDC(dc_);
        resources_.Restore();
    }

    // A bitmap's pixels as 24-bit rows, bottom row first.
    std::vector<BYTE> Rows(HBITMAP bitmap) const {
        BITMAPINFO info{};
        info.bmiHeader = {40, 64, 64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<BYTE> rows(64 * 192);
        EXPECT_EQ(GetDIBits(dc_, bitmap, 0, 64, rows.data(), &info, DIB_RGB_COLORS), 64);
        return rows;
    }

    ResourceModuleScope resources_;
    HDC dc_ = nullptr;
    TempFolder folder_;
};

// A reference picture: a PNG of 64 x 64 RGB pixels.
std::vector<BYTE> ReadReference(const std::string& path) {
    FileImage image(path.c_str());
    if (image.buffer == nullptr || image.buffer->width != 64 || image.buffer->height != 64)
        return {};
    return std::vector<BYTE>(image.buffer->pixels, image.buffer->pixels + 64 * 192);
}

void WriteReference(const std::string& path, const std::vector<BYTE>& rows) {
    PngFixture png;
    png.width = png.height = 64;
    png.colourType = 2;  // RGB
    for (int y = 63; y >= 0; --y) {
        for (int x = 0; x < 64; ++x) {
            const BYTE* pixel = &rows[static_cast<std::size_t>(y * 192 + x * 3)];
            png.samples.insert(png.samples.end(), {pixel[2], pixel[1], pixel[0]});
        }
    }
    WritePngFixture(path, png);
}

TEST(FitSymbolPictureTests, LongerSideBecomes64) {
    struct Case {
        LONG width, height, fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {200, 100, 64, 32},    {100, 400, 16, 64}, {10, 1000, 16, 64}, {1000, 10, 64, 16},
        {64, 64, 64, 64},      {100, 99, 64, 63},  {99, 100, 63, 64},  {1, 1, 64, 64},
        {300, 74, 64, 15 + 1}, {300, 76, 64, 16},
    };
    for (const Case& example : cases) {
        const auto fitted = FitSymbolPicture(example.width, example.height);
        ASSERT_TRUE(fitted) << example.width << " x " << example.height;
        EXPECT_EQ(fitted->width, example.fittedWidth) << example.width << " x " << example.height;
        EXPECT_EQ(fitted->height, example.fittedHeight) << example.width << " x " << example.height;
    }
    EXPECT_FALSE(FitSymbolPicture(0, 0));
    EXPECT_FALSE(FitSymbolPicture(-5, 10));
    EXPECT_FALSE(FitSymbolPicture(10, 0));
}

// One row of a buffer of each depth and the three bytes it becomes per pixel.
TEST(PictureRowsTests, EveryDepthBecomesBlueGreenRed) {
    struct Case {
        const char* name;
        WORD bits;
        PixelLayout layout;
        LONG width;
        std::vector<BYTE> row;
        std::vector<BYTE> expected;
    };
    const Case cases[] = {
        // Grey stays grey.
        {"8-bit grey", 8, kLayoutOneSample, 2, {0x40, 0xC8}, {0x40, 0x40, 0x40, 0xC8, 0xC8, 0xC8}},
        // High half first, through the sixteen colours: 1 is navy (00 00 80), 14 FF E1 FF.
        {"4-bit", 4, kLayoutOneSample, 2, {0x1E}, {0x80, 0, 0, 0xFF, 0xE1, 0xFF}},
        // Most significant bit first; set is white whatever the file's palette was.
        {"1-bit", 1, kLayoutOneSample, 3, {0xA0}, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        // 0x7C00 is full red, 0x03E0 full green, 0x0011 blue 17 -> (17 << 3) | (17 >> 2) = 140.
        {"16-bit",
         16,
         kLayoutBgr,
         3,
         {0x00, 0x7C, 0xE0, 0x03, 0x11, 0x00},
         {0, 0, 255, 0, 255, 0, 140, 0, 0}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        NewImageBuffer buffer = CreateImageBuffer({example.width, 1}, example.bits, example.layout);
        ASSERT_NE(buffer, nullptr);
        std::memcpy(buffer->pixels, example.row.data(), example.row.size());
        const DWORD rowBytes = static_cast<DWORD>((example.width * 3 + 3) / 4 * 4);
        PixelBlock rows = ToDibRows(*buffer, rowBytes);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(std::vector<BYTE>(rows.get(), rows.get() + example.expected.size()),
                  example.expected);
    }
}

TEST(PictureRowsTests, TrueColourIsTakenOverOnlyAs24BitBlueGreenRed) {
    NewImageBuffer bgr = CreateImageBuffer({2, 2}, 24, kLayoutBgr);
    BYTE* pixels = bgr->pixels;
    PixelBlock rows = ToDibRows(*bgr, 8);
    EXPECT_EQ(rows.get(), pixels);
    EXPECT_EQ(bgr->ownsPixels, 0);
    EXPECT_EQ(bgr->pixels, nullptr);

    NewImageBuffer rgb = CreateImageBuffer({2, 2}, 24, kLayoutRgb);
    EXPECT_EQ(ToDibRows(*rgb, 8), nullptr);
    NewImageBuffer abgr = CreateImageBuffer({2, 2}, 32, kLayoutAbgr);
    EXPECT_EQ(ToDibRows(*abgr, 8), nullptr);
    NewImageBuffer twoBits = CreateImageBuffer({2, 2}, 2, kLayoutOneSample);
    EXPECT_EQ(ToDibRows(*twoBits, 8), nullptr);
    // 17 pixels of 15 bits fit a 32-byte row by the stride rule, but not 2 bytes each.
    NewImageBuffer fifteen = CreateImageBuffer({17, 1}, 15, kLayoutBgr);
    EXPECT_EQ(ToDibRows(*fifteen, 52), nullptr);
}

// A fixture of each format, depth and reader path, framed as a symbol picture and compared with
// its reference. ANNOVEX_WRITE_SYMBOL_REFERENCES=1 writes the references instead.
TEST_F(SymbolPictureTests, FixturesMatchTheirReferencePictures) {
    const char* fixtures[] = {
        "tool-24.bmp",
        "tool-8.bmp",
        "tool-4.bmp",
        "tool-core-8.bmp",
        "tool.gif",
        "tool-interlaced.gif",
        "tool-rgb.tga",
        "tool-grey.tga",
        "tool-rgb-rle.tga",
        "tool-rle.sgi",
        "tool-grey-rle.sgi",
        "tool-verbatim.sgi",
        "grey-8.png",
        "palette-1.png",
        "rgb-interlaced.png",
        "rgba-16-bkgd.png",
        "rgb-300dpi.jpg",
        "cmyk.jpg",
        "grey-per-cm.jpg",
        "bilevel-group4.tif",
        "rgb-lzw-tiles.tif",
        "tarn-metadata.tif",
        "pages-with-reduced.tif",
        "photo-without-extension",
    };
    const bool write = std::getenv("ANNOVEX_WRITE_SYMBOL_REFERENCES") != nullptr;
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        MessageCapture boxes;
        HBITMAP bitmap = MakeSymbolBitmap(Fixture(name).c_str(), dc_);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(boxes.Lines().empty());
        BITMAP description{};
        ASSERT_EQ(GetObject(bitmap, sizeof(description), &description),
                  static_cast<int>(sizeof(description)));
        EXPECT_EQ(description.bmWidth, 64);
        EXPECT_EQ(description.bmHeight, 64);
        const std::vector<BYTE> rows = Rows(bitmap);
        DeleteObject(bitmap);
        // The fixture's name without its dots, so the reference is read as the PNG it is.
        std::string stem = name;
        std::replace(stem.begin(), stem.end(), '.', '_');
        const std::string reference = std::string(ANNOVEX_SYMBOL_REFERENCES) + "/" + stem + ".png";
        if (write)
            WriteReference(reference, rows);
        EXPECT_TRUE(ReadReference(reference) == rows) << "differs from " << reference;
    }
}

TEST_F(SymbolPictureTests, PictureSitsInsideTheFrameAtTheTopLeft) {
    // 200 x 100 fits to 64 x 32; its inner 62 x 30 lands at (1, 1); the rest stays white.
    PngFixture png;
    png.width = 200;
    png.height = 100;
    png.colourType = 0;  // grey
    png.samples.assign(200 * 100, 0x30);
    const std::string path = folder_.File("wide.png");
    WritePngFixture(path, png);
    HBITMAP bitmap = MakeSymbolBitmap(path.c_str(), dc_);
    ASSERT_NE(bitmap, nullptr);
    HDC memory = CreateCompatibleDC(dc_);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 63, 40), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 40, 63), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(0x30, 0x30, 0x30));
    EXPECT_EQ(GetPixel(memory, 62, 30), RGB(0x30, 0x30, 0x30));
    EXPECT_EQ(GetPixel(memory, 62, 31), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 30, 50), RGB(255, 255, 255));
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// Flat pictures of each kind of buffer keep their colour through the whole path: RGB rows are
// converted to BGR, 32-bit rows lose their alpha, 5-bit channels are widened in their own bytes
// and grey stays grey.
TEST_F(SymbolPictureTests, FlatColoursKeepTheirChannels) {
    PngFixture rgb;
    rgb.width = rgb.height = 20;
    rgb.colourType = 2;
    for (int i = 0; i < 400; ++i)
        rgb.samples.insert(rgb.samples.end(), {200, 30, 10});
    WritePngFixture(folder_.File("rgb.png"), rgb);
    PngFixture rgba = rgb;
    rgba.colourType = 6;
    rgba.samples.clear();
    for (int i = 0; i < 400; ++i)
        rgba.samples.insert(rgba.samples.end(), {10, 30, 200, 255});
    WritePngFixture(folder_.File("rgba.png"), rgba);
    PngFixture grey = rgb;
    grey.colourType = 0;
    grey.samples.assign(400, 0x5A);
    WritePngFixture(folder_.File("grey.png"), grey);
    // A 16-bit Targa of 4 x 4 pixels 0x7C00 | 0x0011: red 31 -> 255, blue 17 -> 140.
    std::string targa("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x04\0\x10\0", 18);
    for (int i = 0; i < 16; ++i)
        targa += std::string("\x11\x7C", 2);
    folder_.Write("sixteen.tga", targa);

    struct Case {
        const char* name;
        COLORREF colour;
    };
    const Case cases[] = {
        {"rgb.png", RGB(200, 30, 10)},
        {"rgba.png", RGB(10, 30, 200)},
        {"grey.png", RGB(0x5A, 0x5A, 0x5A)},
        {"sixteen.tga", RGB(255, 0, 140)},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        MessageCapture boxes;
        HBITMAP bitmap = MakeSymbolBitmap(folder_.File(example.name).c_str(), dc_);
        ASSERT_NE(bitmap, nullptr);
        HDC memory = CreateCompatibleDC(dc_);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        EXPECT_EQ(GetPixel(memory, 30, 30), example.colour);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

TEST_F(SymbolPictureTests, FilesWithoutAPictureGiveOnlyAMessage) {
    const std::string bmp(reinterpret_cast<const char*>("BM\x10\0\0\0"), 6);
    folder_.Write("cut.bmp", bmp);
    folder_.Write("notes.txt", "not an image at all");
    folder_.Write("drawing.cgm", "vector");
    // A PNG cut in half: the reader reports, and no picture is made.
    folder_.Copy(Fixture("rgb-interlaced.png"), "cut.png");
    std::string png = folder_.Read("cut.png");
    png.resize(png.size() / 2);
    folder_.Write("cut.png", png);
    // A GIF with a screen but no image block: nothing to fit (0 x 0).
    folder_.Write("empty.gif", std::string("GIF89a\x02\0\x02\0\0\0\0;", 14));

    struct Case {
        std::string path;
        std::string lastMessage;
    };
    const Case cases[] = {
        // Refused by name before anything is read (the file does not even exist).
        {folder_.File("missing.c4"), kUnsupported},  {folder_.File("sheet.tlc"), kUnsupported},
        {folder_.File("cut.bmp"), kBitmapNotLoaded}, {folder_.File("cut.png"), kUnknownType},
        {folder_.File("notes.txt"), kUnknownType},   {folder_.File("drawing.cgm"), kUnknownType},
        {folder_.File("empty.gif"), kUnknownType},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.path);
        MessageCapture boxes;
        EXPECT_EQ(MakeSymbolBitmap(example.path.c_str(), dc_), nullptr);
        ASSERT_FALSE(boxes.Texts().empty());
        EXPECT_EQ(boxes.Texts().back(), example.lastMessage);
        EXPECT_EQ(boxes.Boxes().back().type, 0u);
    }
    MessageCapture boxes;
    EXPECT_EQ(MakeSymbolBitmap("", dc_), nullptr);
    EXPECT_EQ(MakeSymbolBitmap(nullptr, dc_), nullptr);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(SymbolPictureTests, AFileWithoutAPictureGetsTheDefaultOne) {
    folder_.Write("notes.txt", "not an image");
    for (WORD id : {WORD{IDB_SYMBOL_FRAME}, WORD{IDB_DEFAULT_CATEGORY}}) {
        MessageCapture boxes;
        HBITMAP picture = MakeSymbolBitmapOrDefault(folder_.File("notes.txt").c_str(), dc_, id);
        ASSERT_NE(picture, nullptr) << id;
        HBITMAP expected = LoadBitmapA(resources_.Module(), MAKEINTRESOURCEA(id));
        EXPECT_EQ(Rows(picture), Rows(expected)) << id;
        DeleteObject(expected);
        DeleteObject(picture);
    }
}

}  // namespace

TEST_F(SymbolPictureTests, LoadImageAsBitmapFillsTheTargetOrLeavesItAsItWas) {
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateCompatibleDC(nullptr)));
    CBitmap target;
    ASSERT_TRUE(LoadImageAsBitmap(&target, Fixture("rgb-lzw-tiles.tif").c_str(), &dc));
    ASSERT_NE(target.GetSafeHandle(), nullptr);
    HBITMAP direct = MakeSymbolBitmap(Fixture("rgb-lzw-tiles.tif").c_str(), dc_);
    EXPECT_EQ(Rows(static_cast<HBITMAP>(target.GetSafeHandle())), Rows(direct));
    DeleteObject(direct);

    folder_.Write("notes.txt", "not an image");
    HGDIOBJ before = target.GetSafeHandle();
    MessageCapture boxes;
    EXPECT_FALSE(LoadImageAsBitmap(&target, folder_.File("notes.txt").c_str(), &dc));
    EXPECT_EQ(target.GetSafeHandle(), before);
    EXPECT_FALSE(boxes.Texts().empty());
    EXPECT_FALSE(LoadImageAsBitmap(nullptr, Fixture("rgb-lzw-tiles.tif").c_str(), &dc));
    EXPECT_FALSE(LoadImageAsBitmap(&target, Fixture("rgb-lzw-tiles.tif").c_str(), nullptr));
}
