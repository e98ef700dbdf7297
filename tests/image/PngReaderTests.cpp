// PngReader against files written by libpng: every colour type and depth, transparency and
// background, interlacing, metadata, and damaged files.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "image/png/PngReader.h"
#include "tests/image/support/BufferInspection.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/FixtureWriters.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// Checks PngReader by writing small PNG files into a temporary folder, loading them back and
// comparing the buffer with values worked out by hand. Png fills a PngFixture and the With helpers
// add optional chunks to a copy, so a case reads as one nested expression that WritePngFixture
// turns into a file. Tests of damage take the bytes of a sound file and alter them at offsets
// fixed by the chunk layout. A MessageCapture has to exist before the load whose messages a test
// examines.
struct ColourCase {
    const char* name;
    PngFixture fixture;
    PixelLayout layout;
    WORD bits;
    Bytes pixels;  // expected, top row first, no padding
};

// Samples go in as the file packs them: each row starts on a new byte, below 8 bits the leftmost
// pixel sits in the high bits, and at 16 bits the high byte comes first.
PngFixture Png(int width, int height, int colourType, int bitDepth, Bytes samples) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    f.samples = std::move(samples);
    return f;
}

// Palette bytes are red, green, blue triples. The alpha list runs parallel to the entries, so {0,
// 255} makes entry 0 transparent and entry 1 opaque.
PngFixture WithPalette(PngFixture f, Bytes palette, Bytes alpha = {}) {
    f.palette = std::move(palette);
    f.paletteAlpha = std::move(alpha);
    return f;
}

// Palette images name their background by index, as where index 3 selects 200, 210, 220; other
// types use the colour, whose first value is grey, followed by red, green and blue.
PngFixture WithBackground(PngFixture f, PngSampleColour colour, BYTE index = 0) {
    f.hasBackground = true;
    f.background = colour;
    f.backgroundIndex = index;
    return f;
}

PngFixture WithTransparentColour(PngFixture f, PngSampleColour colour) {
    f.hasTransparentColour = true;
    f.transparentColour = colour;
    return f;
}

// Low grey depths are stretched to the full range: 0x70 at 2 bits holds 1 and 3, which become 85
// and 255. Palette indices unpack the same way but are not scaled, so 0xB0 at 2 bits selects
// entries 2 and 3.
std::vector<ColourCase> ColourCases() {
    const Bytes palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
    // The 1-bit palette case is the one case here that expects kLayoutBgr, so entry 0 comes back
    // as 30, 20, 10. In the mask case a black pixel of alpha a becomes grey 255 - a, so alpha 100
    // gives 155.
    return {
        {"grey-1",
         Png(2, 2, PNG_COLOR_TYPE_GRAY, 1, {0x80, 0x40}),
         kLayoutOneSample,
         8,
         {255, 0, 0, 255}},
        {"grey-2", Png(2, 1, PNG_COLOR_TYPE_GRAY, 2, {0x70}), kLayoutOneSample, 8, {85, 255}},
        {"grey-4", Png(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x0F}), kLayoutOneSample, 8, {0, 255}},
        {"grey-8",
         Png(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 100, 255}),
         kLayoutOneSample,
         8,
         {0, 100, 255}},
        {"grey-16",
         Png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}),
         kLayoutOneSample,
         8,
         {0x12, 0xAB}},
        {"rgb-8",
         Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
         kLayoutRgb,
         24,
         {1, 2, 3, 4, 5, 6}},
        {"rgb-16",
         Png(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x11, 0, 0x22, 0, 0x33, 0}),
         kLayoutRgb,
         24,
         {0x11, 0x22, 0x33}},
        {"palette-1",
         WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 1, {0x40}), palette),
         kLayoutBgr,
         24,
         {30, 20, 10, 60, 50, 40}},
        {"palette-2",
         WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 2, {0xB0}), palette),
         kLayoutRgb,
         24,
         {70, 80, 90, 200, 210, 220}},
        {"palette-4",
         WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x12}), palette),
         kLayoutRgb,
         24,
         {40, 50, 60, 70, 80, 90}},
        {"palette-8",
         WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {3, 0}), palette),
         kLayoutRgb,
         24,
         {200, 210, 220, 10, 20, 30}},
        // Transparent palette entry composited on the light grey fallback.
        {"palette-trns",
         WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}), palette, {0, 255}),
         kLayoutRgb,
         24,
         {192, 192, 192, 40, 50, 60}},
        // ... or on the palette entry bKGD names.
        {"palette-trns-bkgd",
         WithBackground(
             WithPalette(Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}), palette, {0, 255}), {}, 3),
         kLayoutRgb,
         24,
         {200, 210, 220, 40, 50, 60}},
        // Grey with alpha: composited on the fallback (grey field 192, not black) or on bKGD.
        {"grey-alpha-8",
         Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 255, 100, 0}),
         kLayoutOneSample,
         8,
         {100, 192}},
        {"grey-alpha-8-bkgd",
         WithBackground(Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 255, 100, 0}), {50}),
         kLayoutOneSample,
         8,
         {100, 50}},
        // 16-bit grey with alpha is 32 bits a pixel: alpha stripped, not composited.
        {"grey-alpha-16",
         Png(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x40, 0, 0, 0}),
         kLayoutOneSample,
         8,
         {0x40}},
        {"grey-trns",
         WithTransparentColour(Png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 9}), {7}),
         kLayoutOneSample,
         8,
         {192, 9}},
        {"grey-16-trns",
         WithTransparentColour(Png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0, 7, 0x90, 0}), {7}),
         kLayoutOneSample,
         8,
         {192, 0x90}},
        {"rgb-trns",
         WithTransparentColour(Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}), {0, 1, 2, 3}),
         kLayoutRgb,
         24,
         {192, 192, 192, 4, 5, 6}},
        // 8-bit RGBA keeps its colours; with some alpha and some colour every pixel turns opaque.
        {"rgba-8",
         Png(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 0, 4, 5, 6, 128}),
         kLayoutRgba,
         32,
         {1, 2, 3, 255, 4, 5, 6, 255}},
        // A pure alpha mask becomes dark shapes on white.
        {"rgba-8-mask",
         Png(3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 100}),
         kLayoutRgba,
         32,
         {255, 255, 255, 255, 0, 0, 0, 255, 155, 155, 155, 255}},
        {"rgba-8-clear",
         Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {0, 0, 0, 0}),
         kLayoutRgba,
         32,
         {0, 0, 0, 0}},
        // 16-bit RGBA is composited on the fallback or on bKGD, then given opaque alpha.
        {"rgba-16",
         Png(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16,
             {0x10, 0, 0x20, 0, 0x30, 0, 0xFF, 0xFF, 0x10, 0, 0x20, 0, 0x30, 0, 0, 0}),
         kLayoutRgba,
         32,
         {0x10, 0x20, 0x30, 255, 192, 192, 192, 255}},
        {"rgba-16-bkgd",
         WithBackground(Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0, 0, 0, 0, 0, 0, 0, 0}),
                        {0, 0x5000, 0x6000, 0x7000}),
         kLayoutRgba,
         32,
         {0x50, 0x60, 0x70, 255}},
    };
}

// Both storage orders must give the same expected pixels. One capture spans all loads, so a
// warning from a single one fails the check at the end.
TEST(PngReaderTests, EveryColourTypeAndDepth) {
    TempFolder folder;
    MessageCapture boxes;
    for (const ColourCase& c : ColourCases()) {
        for (bool interlaced : {false, true}) {
            PngFixture fixture = c.fixture;
            fixture.interlaced = interlaced;
            const std::string path = folder.File(std::string(c.name) + ".png");
            WritePngFixture(path, fixture);
            NewImageBuffer buffer = Hold(PngReader().Load(path.c_str()));
            const std::string label = std::string(c.name) + (interlaced ? " interlaced" : "");
            ASSERT_TRUE(buffer) << label;
            EXPECT_EQ(buffer->refCount, 0) << label;
            EXPECT_EQ(buffer->layout, c.layout) << label;
            EXPECT_EQ(buffer->bitsPerPixel, c.bits) << label;
            EXPECT_EQ(buffer->width, fixture.width) << label;
            EXPECT_EQ(TopDownPixels(*buffer), c.pixels) << label;
        }
    }
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Lines().front();
}

// The tiny cases above leave several Adam7 passes without pixels. At 13 × 11 all seven hold some,
// and as neither side is a multiple of 8, the last blocks are partial.
TEST(PngReaderTests, InterlacedImageMatchesTheProgressiveOne) {
    TempFolder folder;
    PngFixture fixture = Png(13, 11, PNG_COLOR_TYPE_RGB, 8, {});
    // The cast wraps at 256, so index 37 gives 259, stored as 3. Neighbouring pixels and rows
    // differ, which makes a misplaced one show.
    for (int i = 0; i < 13 * 11 * 3; ++i)
        fixture.samples.push_back(static_cast<BYTE>(i * 7));
    WritePngFixture(folder.File("plain.png"), fixture);
    fixture.interlaced = true;
    WritePngFixture(folder.File("adam7.png"), fixture);
    NewImageBuffer plain = Hold(PngReader().Load(folder.File("plain.png").c_str()));
    NewImageBuffer adam7 = Hold(PngReader().Load(folder.File("adam7.png").c_str()));
    ASSERT_TRUE(plain && adam7);
    EXPECT_EQ(TopDownPixels(*plain), fixture.samples);
    EXPECT_EQ(TopDownPixels(*adam7), fixture.samples);
}

TEST(PngReaderTests, ResolutionAndTextMetadata) {
    TempFolder folder;
    PngFixture fixture = Png(1, 1, PNG_COLOR_TYPE_GRAY, 8, {9});
    fixture.hasPhysical = true;
    fixture.xPerUnit = 3780;
    fixture.yPerUnit = 2835;
    fixture.physicalUnit = PNG_RESOLUTION_METER;
    // The percent signs must come back as plain text; using the value as a format string would
    // alter it or worse.
    fixture.texts = {{"Title", "Bracket"}, {"Author", "Drafting %s %n"}};
    const std::string path = folder.File("meta.png");
    WritePngFixture(path, fixture);
    NewImageBuffer buffer = Hold(PngReader().Load(path.c_str()));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->resolutionUnit, kResolutionPerMetre);
    EXPECT_EQ(buffer->xResolution, 3780.0f);
    EXPECT_EQ(buffer->yResolution, 2835.0f);
    ASSERT_EQ(buffer->metadataKeys.GetCount(), 2);
    EXPECT_STREQ(buffer->metadataKeys.GetAt(0), "Title");
    EXPECT_STREQ(buffer->metadataValues.GetAt(0), "Bracket");
    EXPECT_STREQ(buffer->metadataValues.GetAt(1), "Drafting %s %n");

    // With an unknown unit the two numbers state just a ratio. The unit must read kResolutionNone
    // while the values are still passed on.
    fixture.physicalUnit = PNG_RESOLUTION_UNKNOWN;
    WritePngFixture(path, fixture);
    NewImageBuffer aspect = Hold(PngReader().Load(path.c_str()));
    ASSERT_TRUE(aspect);
    EXPECT_EQ(aspect->resolutionUnit, kResolutionNone);
    EXPECT_EQ(aspect->xResolution, 3780.0f);
}

// The file's alpha of 9 appears in none of the expected pixels: the reader turns both pixels
// opaque, hence the 255 in the ABGR result, and the 24-bit layouts have no alpha byte.
TEST(PngReaderTests, LoaderNormalisesTrueColourToBgr) {
    TempFolder folder;
    const std::string path = folder.File("colour.png");
    WritePngFixture(path, Png(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 9, 4, 5, 6, 9}));
    FileImage image(path.c_str());
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(image.buffer->layout, kLayoutBgr);
    EXPECT_EQ(image.buffer->bitsPerPixel, 24);
    EXPECT_EQ(TopDownPixels(*image.buffer), (Bytes{3, 2, 1, 6, 5, 4}));

    ImageHandle untouched;  // conversion flags 0: the reader's layout stays
    ASSERT_TRUE(untouched.Load(path.c_str()));
    EXPECT_EQ(untouched.buffer->layout, kLayoutRgba);
    ImageHandle toAbgr;
    toAbgr.conversionFlags = 2;
    ASSERT_TRUE(toAbgr.Load(path.c_str()));
    EXPECT_EQ(toAbgr.buffer->layout, kLayoutAbgr);
    EXPECT_EQ(PixelAt(*toAbgr.buffer, 0, 0), (Bytes{255, 3, 2, 1}));
    // Flag value 1 drops alpha and keeps red first, while 2 above reverses the order and keeps 32
    // bits. FileImage's result shows both changes together.
    ImageHandle dropAlpha;
    dropAlpha.conversionFlags = 1;
    ASSERT_TRUE(dropAlpha.Load(path.c_str()));
    EXPECT_EQ(dropAlpha.buffer->layout, kLayoutRgb);

    MessageCapture boxes;
    EXPECT_FALSE(image.Load(path.c_str(), kImageUnknown, 1));  // a page only for TIFF
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Offsets below follow from the PNG layout: 8 signature bytes, then a header chunk of 4 length, 4
// type, 13 data and 4 CRC bytes, ending at 33. The closing chunk has no data and takes 12 bytes.
TEST(PngReaderTests, DamagedFilesFailWithAMessage) {
    TempFolder folder;
    const std::string soundPath = folder.File("sound.png");
    PngFixture fixture = Png(40, 30, PNG_COLOR_TYPE_RGB, 8, Bytes(40 * 30 * 3, 0x5A));
    fixture.texts = {{"Comment", "kept"}};
    WritePngFixture(soundPath, fixture);
    const Bytes sound = ReadWholeFile(soundPath);
    ASSERT_GT(sound.size(), 60u);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"signature-only", Bytes(sound.begin(), sound.begin() + 8)},
        {"cut-in-header", Bytes(sound.begin(), sound.begin() + 20)},
        {"cut-in-data", Bytes(sound.begin(), sound.begin() + static_cast<long>(sound.size() / 2))},
        {"no-end", Bytes(sound.begin(), sound.end() - 12)},
    };
    // The CRC fills bytes 29 to 32, behind 8 + 4 + 4 + 13. Changing byte 29 leaves the header's
    // fields intact and spoils the checksum alone.
    Bytes badCrc = sound;
    badCrc[29] ^= 0xFF;  // last byte of the header chunk's CRC
    cases.push_back({"bad-header-crc", badCrc});
    Bytes huge = sound;  // width 0x7FFFFFFF with a matching CRC is still refused by libpng
    huge[16] = 0x7F, huge[17] = 0xFF, huge[18] = 0xFF, huge[19] = 0xFF;
    cases.push_back({"huge-width", huge});
    // A text chunk claiming 1.2 GB: libpng may not be handed that much memory.
    Bytes forged(sound.begin(), sound.begin() + 33);
    // The length reads 0x48000000, which is 1,207,959,552, while just three data bytes follow: the
    // keyword, its zero separator and one letter of text.
    const Bytes chunk = {0x48, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'a', 0, 'b'};
    forged.insert(forged.end(), chunk.begin(), chunk.end());
    cases.push_back({"forged-chunk-length", forged});

    MessageCapture boxes;
    for (const Case& c : cases) {
        boxes.Clear();
        const std::string path = folder.Write(std::string(c.name) + ".png", c.bytes);
        EXPECT_EQ(PngReader().Load(path.c_str()), nullptr) << c.name;
        ASSERT_FALSE(boxes.Boxes().empty()) << c.name;
        // Takes the last box, since warnings may be shown ahead of the error that ends the load.
        EXPECT_EQ(boxes.Captions().back(), "ZELImage: PNG Library Error") << c.name;
    }

    boxes.Clear();
    // The name contains format specifiers and must appear in the message letter by letter. A
    // captured line joins caption and text with a bar.
    const std::string missing = folder.File("missing-%n%s.png");
    EXPECT_EQ(PngReader().Load(missing.c_str()), nullptr);
    EXPECT_EQ(boxes.Lines(),
              std::vector<std::string>{"ZELImage: PNG Library Error|Error opening PNG file '" +
                                       missing + "'\n"});
}

// Text chunks are ancillary, so libpng reports a bad CRC in one as a warning, whereas a bad CRC in
// the header chunk ends the load.
TEST(PngReaderTests, WarningsAreShownAndTheLoadGoesOn) {
    TempFolder folder;
    PngFixture fixture = Png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {10, 20});
    fixture.texts = {{"Comment", "damaged"}};
    const std::string soundPath = folder.File("sound.png");
    WritePngFixture(soundPath, fixture);
    Bytes bytes = ReadWholeFile(soundPath);
    // The text chunk follows the header chunk (8 + 25 bytes); break the last byte of its CRC.
    const std::size_t textLength = (std::size_t{bytes.at(33)} << 24) |
                                   (std::size_t{bytes.at(34)} << 16) |
                                   (std::size_t{bytes.at(35)} << 8) | bytes.at(36);
    ASSERT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 41), "tEXt");
    // From 33, skip 4 length and 4 type bytes, the data and 3 CRC bytes. The keyword, a zero and
    // the text make 7 + 1 + 7 = 15 data bytes, so byte 33 + 8 + 15 + 3 = 59 changes.
    bytes.at(33 + 8 + textLength + 3) ^= 0xFF;
    const std::string path = folder.Write("text-crc.png", bytes);
    MessageCapture boxes;
    NewImageBuffer buffer = Hold(PngReader().Load(path.c_str()));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(TopDownPixels(*buffer), (Bytes{10, 20}));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Captions().front(), "ZELImage: PNG Library Warning");
    EXPECT_NE(boxes.Texts().front().find("CRC"), std::string::npos) << boxes.Texts().front();
}

TEST(PngReaderTests, SizePastTheLimitFailsAsMemoryExhaustion) {
    // A header of 30000 × 30000 RGBA pixels (3.6 GB) with a sound CRC, then an empty data chunk.
    FileBytes header;
    // A chunk's CRC covers its type and data but not its length, so this buffer starts with the
    // type and the length 13 is written separately below.
    header.Text("IHDR")
        .U32BE(30000)
        .U32BE(30000)
        .U8(8)
        .U8(PNG_COLOR_TYPE_RGB_ALPHA)
        .U8(0)
        .U8(0)
        .U8(0);
    const DWORD crc =
        static_cast<DWORD>(crc32(0, header.Data().data(), static_cast<uInt>(header.Size())));
    FileBytes file;
    file.Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})
        .U32BE(13)
        .Bytes(header.Data())
        .U32BE(crc);
    // libpng reads the file's information up to the first data chunk, so one must be present for
    // the load to get as far as the allocation. With no data, its CRC covers the four type letters
    // alone.
    const BYTE idat[] = {'I', 'D', 'A', 'T'};
    file.U32BE(0).Text("IDAT").U32BE(static_cast<DWORD>(crc32(0, idat, 4)));
    TempFolder folder;
    const std::string path = folder.Write("huge.png", file.Data());
    MessageCapture boxes;
    EXPECT_EQ(PngReader().Load(path.c_str()), nullptr);
    // The caption tells this from a failure inside libpng. 30000 × 30000 × 4 is 3,600,000,000, too
    // large for a signed 32-bit integer though it still fits an unsigned one.
    EXPECT_EQ(boxes.Lines(),
              std::vector<std::string>{"ZELImage: 2D Load|Unable to allocate memory for image.\n"});
}

}  // namespace
