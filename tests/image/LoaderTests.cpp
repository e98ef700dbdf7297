// The loader front and the layout conversions of ImageHandle: which types load, which fail
// silently, and how true-colour buffers change layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/TlcFileBuilder.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A handle holding a fresh buffer of the given layout whose bytes count up from 1.
struct HandleWithPixels {
    HandleWithPixels(LONG width, LONG height, WORD bits, PixelLayout layout) {
        ImageBuffer* buffer = new ImageBuffer({width, height}, bits, layout);
        // The handle's pointer is set directly, so its hold on the buffer has to be counted by
        // hand here.
        ++buffer->refCount;
        handle.buffer = buffer;
        for (LONG row = 0; row < height; ++row) {
            BYTE* bytes = buffer->GetRow(row);
            // Padding is filled too, so a conversion that touches it shows up. Row 0 starts at 1
            // and row 1 at 17, which lets a test tell from a value where it came from.
            for (DWORD i = 0; i < buffer->stride; ++i)
                bytes[i] = static_cast<BYTE>(1 + row * 16 + static_cast<LONG>(i));
        }
    }
    // This returns a copy in memory order, padding included, so a snapshot stays valid after a
    // conversion changes or replaces the buffer.
    std::vector<BYTE> Pixels() const {
        const ImageBuffer& b = *handle.buffer;
        return std::vector<BYTE>(b.pixels, b.pixels + b.PixelBytes());
    }
    ImageHandle handle;
};

TEST(LayoutConversionTests, SwapsInPlaceWithinADepth) {
    // Row 0 holds 1 to 12: three pixels in bytes 0 to 8, then padding from byte 9. Swapping turns
    // the first pixel from 1, 2, 3 into 3, 2, 1.
    HandleWithPixels rgb(3, 2, 24, kLayoutRgb);  // stride 12: 3 padding bytes per row
    const std::vector<BYTE> original = rgb.Pixels();
    ASSERT_TRUE(rgb.handle.ConvertTo(kLayoutBgr));
    EXPECT_EQ(rgb.handle.buffer->layout, kLayoutBgr);
    const std::vector<BYTE> swapped = rgb.Pixels();
    EXPECT_EQ(swapped[0], original[2]);
    EXPECT_EQ(swapped[2], original[0]);
    EXPECT_EQ(swapped[9], original[9]);  // padding untouched
    ASSERT_TRUE(rgb.handle.ConvertTo(kLayoutRgb));
    // A second swap undoes the first, so the whole block, padding included, must equal the start.
    EXPECT_EQ(rgb.Pixels(), original);

    // Between RGBA and ABGR all four bytes of a pixel change places, so 1, 2, 3, 4 becomes 4, 3,
    // 2, 1.
    HandleWithPixels rgba(2, 1, 32, kLayoutRgba);
    ASSERT_TRUE(rgba.handle.ConvertTo(kLayoutAbgr));
    const std::vector<BYTE> reversed = rgba.Pixels();
    EXPECT_EQ(reversed, (std::vector<BYTE>{4, 3, 2, 1, 8, 7, 6, 5}));
    EXPECT_TRUE(rgba.handle.ConvertTo(kLayoutAbgr));  // already there
}

TEST(LayoutConversionTests, ChangesDepthIntoANewBuffer) {
    // Row 0 holds the pixels 1, 2, 3 and 4, 5, 6 in blue, green, red order. As RGBA the first
    // becomes 3, 2, 1 with an alpha of 255, fully opaque.
    HandleWithPixels bgr(2, 2, 24, kLayoutBgr);
    bgr.handle.buffer->resolutionUnit = kResolutionPerInch;
    bgr.handle.buffer->xResolution = 300.0f;
    bgr.handle.buffer->metadataKeys.Append("Part Number");
    bgr.handle.buffer->metadataValues.Append("P-1");
    ASSERT_TRUE(bgr.handle.ConvertTo(kLayoutRgba));
    // The reference is taken only after the conversion, because a change of depth puts another
    // buffer in the handle. Resolution and metadata have to be carried over to it.
    const ImageBuffer& rgba = *bgr.handle.buffer;
    EXPECT_EQ(rgba.bitsPerPixel, 32);
    EXPECT_EQ(rgba.refCount, 1);
    // Row 1 of the 24-bit source began at byte 8 (stride 8, 2 padding bytes skipped).
    EXPECT_EQ(bgr.Pixels(), (std::vector<BYTE>{3, 2, 1, 255, 6, 5, 4, 255,  //
                                               19, 18, 17, 255, 22, 21, 20, 255}));
    EXPECT_EQ(rgba.resolutionUnit, kResolutionPerInch);
    EXPECT_EQ(rgba.xResolution, 300.0f);
    EXPECT_STREQ(rgba.metadataValues.GetAt(0), "P-1");

    // Going down to 24 bits drops the alpha value 1 and leaves red 4, green 3, blue 2. The fourth
    // byte only pads the row to a multiple of four.
    HandleWithPixels abgr(1, 1, 32, kLayoutAbgr);  // a=1 b=2 g=3 r=4
    ASSERT_TRUE(abgr.handle.ConvertTo(kLayoutRgb));
    EXPECT_EQ(abgr.handle.buffer->bitsPerPixel, 24);
    EXPECT_EQ(abgr.Pixels(), (std::vector<BYTE>{4, 3, 2, 0}));  // padding as allocated
}

TEST(LayoutConversionTests, RefusesOtherPairsAndMislabelledDepths) {
    struct Case {
        WORD bits;
        PixelLayout from;
        PixelLayout to;
    };
    // The bit depth must agree with the label, as the label alone would give the wrong pixel size.
    // Five pixels labelled RGBA would take 20 bytes a row, but a 24-bit row of that width has only
    // 16, so a swap by label would run past it.
    const Case cases[] = {
        {8, kLayoutOneSample, kLayoutBgr}, {24, kLayoutBgr, kLayoutOneSample},
        {24, kLayoutBgr, kLayoutNoPixels}, {24, kLayoutBgr, kLayoutTiledBilevel},
        {16, kLayoutBgr, kLayoutRgb},      {32, kLayoutBgr, kLayoutRgb},  // labelled BGR, 4 bytes
        {16, kLayoutBgr, kLayoutAbgr},     {24, kLayoutRgba, kLayoutAbgr},
    };
    for (const Case& c : cases) {
        HandleWithPixels image(5, 3, c.bits, c.from);
        const std::vector<BYTE> before = image.Pixels();
        // Keeping the pointer shows that a refused conversion leaves the same buffer in place,
        // with its label and bytes unchanged, so a caller can go on using the image.
        ImageBuffer* held = image.handle.buffer;
        EXPECT_FALSE(image.handle.ConvertTo(c.to)) << c.bits << " bits " << c.from << "->" << c.to;
        EXPECT_EQ(image.handle.buffer, held);
        EXPECT_EQ(held->layout, c.from);
        EXPECT_EQ(image.Pixels(), before);
    }
    HandleWithPixels unlabelled(2, 2, 24, kLayoutNone);
    EXPECT_TRUE(unlabelled.handle.ConvertTo(kLayoutRgb));  // only relabels
    EXPECT_EQ(unlabelled.handle.buffer->layout, kLayoutRgb);
    ImageHandle empty;
    EXPECT_FALSE(empty.ConvertTo(kLayoutRgb));
}

// The path as the module hands it on: a drive letter and backslashes.
std::string WindowsForm(const std::string& posixPath) {
    // For example, /tmp/a.bmp becomes C:\tmp\a.bmp. It can open here only if the library drops the
    // drive letter and turns the separators back.
    std::string path = "C:" + posixPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

TEST(LoaderTests, EveryFormatLoadsByItsWindowsFormPath) {
    TempFolder folder;
    // C4 and TLC have no tool to make them: one blank tile each.
    FileBytes c4;
    // The first four calls write 4 + 2 + 2 + 120 = 128 bytes; four more follow before the 0x8000
    // bytes of the blank tile.
    c4.U32LE(128).U16LE(16).U16LE(2).Fill(120, 0).U8(0).U8(1).U16LE(0x8000).Fill(0x8000, 0);
    testsupport::TlcBitWriter table;
    // The table's numbers count bits, hence the factor of 8: first the tile data's position, byte
    // 512 of the file, and then its length.
    table.Number(512 * 8);
    const std::vector<BYTE> stream = testsupport::TlcTileStream(std::vector<BYTE>(0x8000, 0));
    table.Number(stream.size() * 8);
    std::vector<BYTE> tlcData = stream;
    // The table goes after the tile data, so its place depends on the length of the stream. With a
    // stream of 100 bytes, the header would name bit (512 + 100) × 8 = 4896.
    tlcData.insert(tlcData.end(), table.Bytes().begin(), table.Bytes().end());
    const std::string tlcHeader = "Quillary Size 16,16 Tiled 512,512 Origin 0,0 Tiles 1,1 Table " +
                                  std::to_string((512 + stream.size()) * 8) + ",0 Density 300";
    const std::string fixtures = ANNOVEX_IMAGE_FIXTURES;
    const struct {
        std::string path;
        int type;
    } cases[] = {
        {fixtures + "/tool-8.bmp", kImageBmp},
        {fixtures + "/rgb-300dpi.jpg", kImageJpeg},
        {fixtures + "/grey-8.png", kImagePng},
        {fixtures + "/rgb-lzw-tiles.tif", kImageTiff},
        {fixtures + "/tool.gif", kImageGif},
        {fixtures + "/tool-rgb.tga", kImageTarga},
        {fixtures + "/tool-rle.sgi", kImageSgi},
        {folder.Write("blank.c4", c4.Data()), kImageC4},
        {folder.Write("blank.tlc", testsupport::TlcFile(tlcHeader, tlcData)), kImageTlc},
    };
    MessageCapture boxes;
    for (const auto& c : cases) {
        const std::string path = WindowsForm(c.path);
        // The type comes from the extension, which must still be found behind backslashes and a
        // drive letter.
        EXPECT_EQ(GetImageTypeFromName(path.c_str()), c.type) << path;
        // Content detection knows only some formats; it reads the file the same by either path.
        EXPECT_EQ(GetImageTypeFromData(path.c_str()), GetImageTypeFromData(c.path.c_str())) << path;
        EXPECT_EQ(GetImagePageCount(path.c_str()), 1) << path;
        FileImage image(path.c_str());
        EXPECT_NE(image.buffer, nullptr) << path;
    }
    // One check after the loop covers all the formats; the collected lines are printed to show
    // which reader spoke.
    EXPECT_TRUE(boxes.Boxes().empty()) << testing::PrintToString(boxes.Lines());
}

TEST(LoaderTests, VectorDrawingGivesAPlaceholderWithoutPixels) {
    TempFolder folder;
    // Five bytes are no complete drawing, yet the load succeeds: the placeholder's fixed size does
    // not come from the content. The capital extension also shows that case is ignored.
    const std::string path = folder.Write("drawing.CGM", std::string("BEGMF"));
    MessageCapture boxes;
    FileImage image(path.c_str());
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(image.buffer->width, 10000);
    EXPECT_EQ(image.buffer->height, 10000);
    EXPECT_EQ(image.buffer->layout, kLayoutNoPixels);
    EXPECT_EQ(image.buffer->pixels, nullptr);
    EXPECT_EQ(image.buffer->refCount, 1);
    EXPECT_FALSE(image.ConvertTo(kLayoutRgb));

    // The file must still exist, though its content does not matter; a missing drawing gives no
    // buffer and no message.
    FileImage missing(folder.File("gone.cgm").c_str());
    EXPECT_EQ(missing.buffer, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(LoaderTests, UnloadableTypesFailSilently) {
    TempFolder folder;
    const std::vector<std::string> paths = {
        folder.Write("picture.pict", std::string("PICT data")),
        folder.Write("page.eps", std::string("%!PS-Adobe")),
        folder.Write("notes.txt", std::string("plain text")),
        folder.File("missing.txt"),
    };
    MessageCapture boxes;
    for (const std::string& path : paths) {
        ImageHandle handle;
        EXPECT_FALSE(handle.Load(path.c_str())) << path;
        EXPECT_EQ(handle.buffer, nullptr);
    }
    ImageHandle handle;
    EXPECT_FALSE(handle.Load(nullptr));
    // A page is only for TIFF files: any other type fails before its reader runs.
    const std::string drawing = folder.Write("d.cgm", std::string("x"));
    EXPECT_FALSE(handle.Load(drawing.c_str(), kImageUnknown, 1));
    EXPECT_FALSE(handle.Load(drawing.c_str(), kImageVector, -1));
    EXPECT_TRUE(handle.Load(drawing.c_str(), kImageVector, 0));
    // The load before this one succeeded, so the null buffer checked next shows that a failed load
    // also lets go of the image held until then.
    EXPECT_FALSE(handle.Load(drawing.c_str(), 8, 0));  // a code no reader has
    EXPECT_EQ(handle.buffer, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(LoaderTests, HandleKindsAndCounts) {
    // The handle is made with new because the last Release destroys it; an object on the stack
    // would be destroyed twice.
    auto* handle = new FileImage(nullptr);
    EXPECT_EQ(handle->buffer, nullptr);
    EXPECT_EQ(handle->conversionFlags, 3u);
    EXPECT_EQ(handle->GetKind(), 2);
    EXPECT_TRUE(handle->IsKindOf(2));
    EXPECT_TRUE(handle->IsKindOf(0));
    EXPECT_FALSE(handle->IsKindOf(1));
    // Asking through a base reference shows that the kind follows the object and not the type of
    // the reference. Each kind also counts as kind 0.
    ImageHandle& base = *handle;
    EXPECT_EQ(base.GetKind(), 2);
    // The count starts at 0, so two holds make it 2: the first Release leaves 1 and the second
    // ends the object.
    ++handle->refCount;
    ++handle->refCount;
    handle->Release();
    EXPECT_EQ(handle->refCount, 1);
    handle->Release();  // destroyed: AddressSanitizer sees a use after this

    ImageHandle plain;
    EXPECT_EQ(plain.GetKind(), 0);
    EXPECT_FALSE(plain.IsKindOf(2));
    EXPECT_EQ(plain.conversionFlags, 0u);
}

TEST(LoaderTests, PageCountIsOneExceptForTiff) {
    TempFolder folder;
    const std::string drawing = folder.Write("a.cgm", std::string("x"));
    EXPECT_EQ(GetImagePageCount(drawing.c_str()), 1);
    // A missing file with another extension still counts as one page, so 1 does not mean that the
    // file can be loaded. Only for TIFF is the file itself asked, and there a failure gives 0.
    EXPECT_EQ(GetImagePageCount(folder.File("missing.png").c_str()), 1);
    EXPECT_EQ(GetImagePageCount(folder.File("missing.tif").c_str()), 0);
}

}  // namespace
