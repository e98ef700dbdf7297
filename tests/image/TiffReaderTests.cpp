// TiffReader against files written by libtiff and by hand: codecs, tiles, pages, tag 34967,
// the warning limit, and damaged files.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "image/tiff/TiffNotices.h"
#include "image/tiff/TiffPrivateTag.h"
#include "image/tiff/TiffReader.h"
#include "tests/image/support/BufferInspection.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/FixtureWriters.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// Sets ZEL_TIFF_MAX_WARNINGS for one test and puts the limit back to its default (2) after.
class WarningLimit {
public:
    explicit WarningLimit(const char* value) {
        if (value != nullptr)
            setenv("ZEL_TIFF_MAX_WARNINGS", value, 1);
        else
            unsetenv("ZEL_TIFF_MAX_WARNINGS");
    }
    ~WarningLimit() {
        setenv("ZEL_TIFF_MAX_WARNINGS", "2", 1);
        ResetTiffNotices();
        unsetenv("ZEL_TIFF_MAX_WARNINGS");
    }
};

// The warning limit's line goes to standard error, and so does every box shown while no
// MessageCapture answers; keep test output readable.
class QuietStandardError {
public:
    QuietStandardError() { testing::internal::CaptureStderr(); }
    ~QuietStandardError() { Finish(); }
    std::string Finish() {
        if (!done_)
            text_ = testing::internal::GetCapturedStderr();
        done_ = true;
        return text_;
    }

private:
    bool done_ = false;
    std::string text_;
};

// The boxes libtiff's warnings made.
int WarningBoxes(const MessageCapture& boxes) {
    int count = 0;
    for (const std::string& caption : boxes.Captions()) {
        const std::string suffix = " Warning";
        if (caption.size() > suffix.size() &&
            caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++count;
    }
    return count;
}

// A bilevel page of 24 × 5 pixels: a diagonal band, rows of 3 bytes.
TiffPage BilevelPage(int compression = COMPRESSION_NONE) {
    TiffPage page;
    page.width = 24;
    page.height = 5;
    page.bitsPerSample = 1;
    page.photometric = PHOTOMETRIC_MINISBLACK;
    page.compression = compression;
    page.samples = {0xC0, 0x00, 0x01, 0x30, 0x00, 0x03, 0x0C, 0xFF,
                    0x07, 0x03, 0x00, 0x0F, 0x00, 0xC0, 0x1F};
    return page;
}

TiffPage RgbPage(int compression = COMPRESSION_NONE) {
    TiffPage page;
    page.width = 5;
    page.height = 3;
    page.bitsPerSample = 8;
    page.samplesPerPixel = 3;
    page.photometric = PHOTOMETRIC_RGB;
    page.compression = compression;
    for (int i = 0; i < 5 * 3; ++i) {
        page.samples.push_back(static_cast<BYTE>(i * 16));
        page.samples.push_back(static_cast<BYTE>(255 - i * 16));
        page.samples.push_back(128);
    }
    return page;
}

// The bilevel pixels top row first, each row cut to its image bytes.
Bytes BilevelRows(ImageBuffer& buffer) {
    return TopDownPixels(buffer);
}

Bytes Rgba(const TiffPage& page) {
    Bytes out;
    for (std::size_t i = 0; i < page.samples.size(); i += 3) {
        out.insert(out.end(), {page.samples[i], page.samples[i + 1], page.samples[i + 2], 255});
    }
    return out;
}

TEST(TiffReaderTests, EveryCodecLibtiffWrites) {
    struct Codec {
        int compression;
        const char* name;
        bool bilevel;  // a bilevel-only codec
        bool lossy;
    };
    const Codec codecs[] = {
        {COMPRESSION_NONE, "none", false, false},
        {COMPRESSION_LZW, "lzw", false, false},
        {COMPRESSION_PACKBITS, "packbits", false, false},
        {COMPRESSION_ADOBE_DEFLATE, "deflate", false, false},
        {COMPRESSION_CCITTFAX3, "group3", true, false},
        {COMPRESSION_CCITTFAX4, "group4", true, false},
        {COMPRESSION_JPEG, "jpeg", false, true},
        {COMPRESSION_LZMA, "lzma", false, false},
        {COMPRESSION_ZSTD, "zstd", false, false},
        {COMPRESSION_WEBP, "webp", false, true},
    };
    TempFolder folder;
    MessageCapture boxes;
    int tested = 0;
    for (const Codec& codec : codecs) {
        if (!TIFFIsCODECConfigured(static_cast<uint16_t>(codec.compression)))
            continue;
        ++tested;
        if (!codec.lossy) {
            const std::string path = folder.File(std::string(codec.name) + "-bilevel.tif");
            WriteTiffFixture(path, {BilevelPage(codec.compression)});
            NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
            ASSERT_TRUE(buffer) << codec.name;
            EXPECT_EQ(buffer->layout, kLayoutOneSample) << codec.name;
            EXPECT_EQ(buffer->bitsPerPixel, 1) << codec.name;
            EXPECT_EQ(BilevelRows(*buffer), BilevelPage().samples) << codec.name;
        }
        if (!codec.bilevel) {
            const std::string path = folder.File(std::string(codec.name) + "-rgb.tif");
            TiffPage page = RgbPage(codec.compression);
            if (codec.compression == COMPRESSION_JPEG) {
                page.width = page.height = 16;  // one flat block keeps JPEG exact enough
                page.samples.assign(16 * 16 * 3, 100);
            }
            if (codec.compression == COMPRESSION_WEBP)
                page.samples.assign(page.samples.size(), 100);
            WriteTiffFixture(path, {page});
            NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
            ASSERT_TRUE(buffer) << codec.name;
            EXPECT_EQ(buffer->layout, kLayoutRgba) << codec.name;
            EXPECT_EQ(buffer->bitsPerPixel, 32) << codec.name;
            const Bytes pixels = TopDownPixels(*buffer);
            const Bytes expected = Rgba(page);
            ASSERT_EQ(pixels.size(), expected.size()) << codec.name;
            for (std::size_t i = 0; i < pixels.size(); ++i)
                EXPECT_NEAR(pixels[i], expected[i], codec.lossy ? 3 : 0) << codec.name << " " << i;
        }
    }
    EXPECT_GE(tested, 6);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TiffReaderTests, BilevelPhotometricAndMostlyZero) {
    TempFolder folder;
    TiffPage page = BilevelPage();
    const std::string blackIsZero = folder.File("black-is-zero.tif");
    WriteTiffFixture(blackIsZero, {page});
    page.photometric = PHOTOMETRIC_MINISWHITE;
    const std::string whiteIsZero = folder.File("white-is-zero.tif");
    WriteTiffFixture(whiteIsZero, {page});

    NewImageBuffer asStored = Hold(TiffReader().Load(blackIsZero.c_str(), 0));
    NewImageBuffer inverted = Hold(TiffReader().Load(whiteIsZero.c_str(), 0));
    ASSERT_TRUE(asStored && inverted);
    EXPECT_EQ(BilevelRows(*asStored), page.samples);
    Bytes flipped = page.samples;
    for (BYTE& b : flipped)
        b = static_cast<BYTE>(~b);
    EXPECT_EQ(BilevelRows(*inverted), flipped);
    EXPECT_EQ(asStored->mostlyZero, 1);  // few bits set
    EXPECT_EQ(inverted->mostlyZero, 0);

    FileImage image(whiteIsZero.c_str());  // through the loader: palette count 2
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(image.buffer->paletteCount, 2);
    EXPECT_EQ(image.buffer->layout, kLayoutOneSample);
}

TEST(TiffReaderTests, TilesClippedAtTheImageEdges) {
    TempFolder folder;
    MessageCapture boxes;
    // 40 × 20 in 16 × 16 tiles: the right and bottom tiles hang over the image.
    TiffPage bilevel;
    bilevel.width = 40;
    bilevel.height = 20;
    bilevel.bitsPerSample = 1;
    bilevel.tileWidth = 16;
    bilevel.tileLength = 16;
    for (int i = 0; i < 5 * 20; ++i)
        bilevel.samples.push_back(static_cast<BYTE>(i * 29 + 3));
    const std::string path = folder.File("tiled-bilevel.tif");
    WriteTiffFixture(path, {bilevel});
    NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->bitsPerPixel, 1);
    EXPECT_EQ(BilevelRows(*buffer), bilevel.samples);

    TiffPage rgb = RgbPage();
    rgb.width = 20;
    rgb.height = 18;
    rgb.samples.clear();
    for (int i = 0; i < 20 * 18 * 3; ++i)
        rgb.samples.push_back(static_cast<BYTE>(i * 7));
    rgb.tileWidth = 16;
    rgb.tileLength = 16;
    const std::string rgbPath = folder.File("tiled-rgb.tif");
    WriteTiffFixture(rgbPath, {rgb});
    NewImageBuffer colour = Hold(TiffReader().Load(rgbPath.c_str(), 0));
    ASSERT_TRUE(colour);
    EXPECT_EQ(TopDownPixels(*colour), Rgba(rgb));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TiffReaderTests, PagesSkipReducedImages) {
    TempFolder folder;
    TiffPage first = RgbPage();
    TiffPage reduced = RgbPage();
    reduced.subfileType = FILETYPE_REDUCEDIMAGE;
    reduced.samples.assign(reduced.samples.size(), 1);
    TiffPage second = BilevelPage();
    const std::string path = folder.File("pages.tif");
    WriteTiffFixture(path, {first, reduced, second});

    EXPECT_EQ(TiffReader().CountPages(path.c_str()), 2);
    EXPECT_EQ(GetImagePageCount(path.c_str()), 2);
    // Without a TIFF name the count comes from the content.
    const std::string unnamed = folder.Write("pages.bin", ReadWholeFile(path));
    EXPECT_EQ(GetImagePageCount(unnamed.c_str()), 2);
    MessageCapture boxes;
    NewImageBuffer page1 = Hold(TiffReader().Load(path.c_str(), 1));  // the third directory
    ASSERT_TRUE(page1);
    EXPECT_EQ(page1->bitsPerPixel, 1);
    EXPECT_EQ(BilevelRows(*page1), second.samples);
    ImageHandle handle;
    ASSERT_TRUE(handle.Load(path.c_str(), kImageTiff, 1));
    EXPECT_TRUE(boxes.Boxes().empty());

    // A page not below the count, or below 0, is refused with the same message.
    struct Case {
        int page;
        const char* text;
    };
    const Case cases[] = {
        {2, "Invalid page number: 2 (2 in file)\n"},
        {-1, "Invalid page number: -1 (2 in file)\n"},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        EXPECT_EQ(TiffReader().Load(path.c_str(), c.page), nullptr);
        EXPECT_EQ(boxes.Lines(), std::vector<std::string>{std::string("ZELImage: TIFF|") + c.text});
    }
    const std::string single = folder.File("single.tif");
    WriteTiffFixture(single, {first});
    boxes.Clear();
    EXPECT_FALSE(handle.Load(single.c_str(), kImageUnknown, 1));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid page number: 1 (1 in file)\n"});
}

// Twelve texts each ended by a 0 byte (the literal's own terminator is not part of the value).
constexpr char kTwelveTexts[] =
    "P-100\0Bracket\0K7\0C\0Released\0Lift\0CATIA\0Plot\0hostA\0tr-9\0"
    "2024-05-01 10:00\0ID-42\0";

TEST(TiffReaderTests, PrivateTagBecomesMetadata) {
    const std::string twelve = std::string(kTwelveTexts, sizeof kTwelveTexts - 1);
    struct Case {
        const char* name;
        std::string value;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"twelve",
         twelve,
         {"P-100", "Bracket", "K7", "C", "Released", "Lift", "CATIA", "Plot", "hostA", "tr-9",
          "2024-05-01 10:00", "ID-42"}},
        // Fewer texts: the missing ones are empty. libtiff itself puts a 0 byte in place of
        // the last byte of a value without one (with a warning), so "C" reads as empty.
        {"three", std::string("A\0B\0C", 5), {"A", "B", "", "", "", "", "", "", "", "", "", ""}},
        {"three-ended",
         std::string("A\0B\0C\0", 6),
         {"A", "B", "C", "", "", "", "", "", "", "", "", ""}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        TiffPage page = RgbPage();
        page.privateTagValue = c.value;
        const std::string path = folder.File(std::string(c.name) + ".tif");
        WriteTiffFixture(path, {page});
        QuietStandardError quiet;  // libtiff may warn about a value without its last 0 byte
        NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
        quiet.Finish();
        ASSERT_TRUE(buffer) << c.name;
        ASSERT_EQ(buffer->metadataKeys.GetCount(), 12) << c.name;
        ASSERT_EQ(buffer->metadataValues.GetCount(), 12) << c.name;
        EXPECT_STREQ(buffer->metadataKeys.GetAt(0), "Part Number");
        EXPECT_STREQ(buffer->metadataKeys.GetAt(7), "Raster Method Used to create original TIFF");
        EXPECT_STREQ(buffer->metadataKeys.GetAt(11), "Part ID");
        for (int i = 0; i < 12; ++i)
            EXPECT_STREQ(buffer->metadataValues.GetAt(i),
                         c.expected[static_cast<std::size_t>(i)].c_str())
                << c.name << " text " << i;
    }
    // The metadata stays with the image when the loader converts it to BGR.
    FileImage image(folder.File("twelve.tif").c_str());
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(image.buffer->layout, kLayoutBgr);
    EXPECT_STREQ(image.buffer->metadataValues.GetAt(11), "ID-42");
}

TEST(TiffReaderTests, PrivateTagTextsStayWithinTheirCount) {
    struct Case {
        const char* name;
        std::string value;
        std::uint32_t count;
        std::vector<std::string> firstTexts;
    };
    // The bytes past the count are never read, so each value is followed by a marker.
    const std::vector<Case> cases = {
        {"unterminated-last",
         std::string("A\0BC"
                     "XYZ",
                     7),
         4,
         {"A", "BC", ""}},
        {"no-terminator",
         std::string("ABC"
                     "XYZ",
                     6),
         3,
         {"ABC", ""}},
        {"empty", std::string("XYZ", 3), 0, {"", ""}},
        {"empty-texts", std::string("\0\0X", 3), 2, {"", "", ""}},
    };
    for (const Case& c : cases) {
        ImageStringList keys;
        ImageStringList values;
        SplitTarnMetaData(c.value.data(), c.count, keys, values);
        ASSERT_EQ(keys.GetCount(), 12) << c.name;
        ASSERT_EQ(values.GetCount(), 12) << c.name;
        for (std::size_t i = 0; i < c.firstTexts.size(); ++i)
            EXPECT_STREQ(values.GetAt(static_cast<int>(i)), c.firstTexts[i].c_str())
                << c.name << " " << i;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(std::string(values.GetAt(i).GetText()).find('X'), std::string::npos)
                << c.name;
    }
    ImageStringList keys;
    ImageStringList values;
    SplitTarnMetaData(nullptr, 10, keys, values);
    EXPECT_EQ(values.GetCount(), 12);
}

TEST(TiffReaderTests, ResolutionUnits) {
    struct Case {
        int unit;
        LONG expected;
    };
    const Case cases[] = {{RESUNIT_INCH, kResolutionPerInch},
                          {RESUNIT_CENTIMETER, kResolutionPerCentimetre},
                          {RESUNIT_NONE, kResolutionNone}};
    TempFolder folder;
    for (const Case& c : cases) {
        TiffPage page = BilevelPage();
        page.hasResolution = true;
        page.xResolution = 200.0f;
        page.yResolution = 100.0f;
        page.resolutionUnit = c.unit;
        const std::string path = folder.File("resolution.tif");
        WriteTiffFixture(path, {page});
        NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->resolutionUnit, c.expected) << c.unit;
        EXPECT_EQ(buffer->xResolution, 200.0f);
        EXPECT_EQ(buffer->yResolution, 100.0f);
    }
}

// A hand-made little-endian bilevel TIFF of 16 × rows pixels, one strip per row, with
// unknown tags (each one libtiff warning) and chosen strip offsets and tags.
struct HandMadeTiff {
    int rows = 4;
    int unknownTags = 0;
    DWORD bitsPerSample = 1;
    DWORD samplesPerPixel = 1;
    DWORD compression = 1;
    DWORD photometric = 1;
    bool tiled = false;
    DWORD tileWidth = 16;
    DWORD tileLength = 16;
    int badStrip = -1;  // a strip whose offset lies past the file
    Bytes Build() const;
};

Bytes HandMadeTiff::Build() const {
    struct Entry {
        WORD tag;
        WORD type;
        DWORD count;
        DWORD value;
    };
    const DWORD units = tiled ? 1 : static_cast<DWORD>(rows);
    // A tile holds up to 2 bytes per row; a forged tile size gets a few bytes only.
    const DWORD unitBytes = tiled ? std::min<DWORD>(2 * tileLength, 64) : 2;
    std::vector<Entry> entries = {
        {256, 3, 1, 16},
        {257, 3, 1, static_cast<DWORD>(rows)},
        {258, 3, 1, bitsPerSample},
        {259, 3, 1, compression},
        {262, 3, 1, photometric},
        {277, 3, 1, samplesPerPixel},
    };
    const DWORD entryCount = static_cast<DWORD>(6 + (tiled ? 4 : 3) + unknownTags);
    const DWORD ifdBytes = 2 + 12 * entryCount + 4;
    const DWORD offsetsAt = 8 + ifdBytes;
    const DWORD countsAt = offsetsAt + 4 * units;
    const DWORD dataAt = countsAt + 4 * units;
    if (tiled) {
        entries.push_back({322, 4, 1, tileWidth});
        entries.push_back({323, 4, 1, tileLength});
        entries.push_back({324, 4, units, units == 1 ? dataAt : offsetsAt});
        entries.push_back({325, 4, units, units == 1 ? unitBytes : countsAt});
    } else {
        entries.push_back({273, 4, units, units == 1 ? dataAt : offsetsAt});
        entries.push_back({278, 3, 1, 1});
        entries.push_back({279, 4, units, units == 1 ? unitBytes : countsAt});
    }
    for (int i = 0; i < unknownTags; ++i)
        entries.push_back({static_cast<WORD>(40000 + i), 3, 1, 7});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    FileBytes w;
    w.Text("II").U16LE(42).U32LE(8).U16LE(entryCount);
    for (const Entry& e : entries) {
        w.U16LE(e.tag).U16LE(e.type).U32LE(e.count);
        if (e.type == 3 && e.count == 1)
            w.U16LE(e.value).U16LE(0);
        else
            w.U32LE(e.value);
    }
    w.U32LE(0);
    for (DWORD i = 0; i < units; ++i)
        w.U32LE(static_cast<int>(i) == badStrip ? 0x00FFFFF0u : dataAt + i * unitBytes);
    for (DWORD i = 0; i < units; ++i)
        w.U32LE(unitBytes);
    for (DWORD i = 0; i < units * unitBytes; ++i)
        w.U8(i % 2 == 0 ? 0xF0 : 0x0F);
    return w.Data();
}

TEST(TiffReaderTests, HandMadeFileLoads) {
    TempFolder folder;
    const std::string path = folder.Write("hand.tif", HandMadeTiff{}.Build());
    MessageCapture boxes;
    NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(BilevelRows(*buffer), (Bytes{0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F}));
    EXPECT_EQ(GetImageTypeFromData(path.c_str()), kImageTiff);
}

TEST(TiffReaderTests, WarningLimit) {
    struct Case {
        const char* setting;  // null: unset
        int warnings;
        bool loads;
    };
    const Case cases[] = {
        {nullptr, 2, true}, {nullptr, 3, false},  // default limit 2: the third warning fails
        {"0", 0, true},     {"0", 1, false},     {"5", 5, true},
        {"5", 6, false},    {"-4", 0, true},     {"-4", 1, false},  // a negative limit counts as 0
        {"many", 1, false},                                         // not a number: 0
    };
    TempFolder folder;
    MessageCapture boxes;
    for (const Case& c : cases) {
        WarningLimit limit(c.setting);
        HandMadeTiff file;
        file.unknownTags = c.warnings;
        const std::string path = folder.Write("warnings.tif", file.Build());
        QuietStandardError quiet;
        NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
        const std::string written = quiet.Finish();
        const std::string label = std::string(c.setting ? c.setting : "unset") + " with " +
                                  std::to_string(c.warnings) + " warnings";
        EXPECT_EQ(static_cast<bool>(buffer), c.loads) << label;
        EXPECT_EQ(written.find("Too many warnings.  Load failed.\n") != std::string::npos, !c.loads)
            << label << ": " << written;
        // Each warning is shown once as the pages are counted and once as page 0 loads: the
        // first directory is read once per open, never again for page 0, so the load counts
        // each warning once against the limit.
        EXPECT_EQ(WarningBoxes(boxes), 2 * c.warnings) << label;
        boxes.Clear();
    }
}

TEST(TiffReaderTests, NoticesAreMessageBoxesWithLibtiffsTextAsAnArgument) {
    TempFolder folder;
    MessageCapture boxes;
    HandMadeTiff warned;
    warned.unknownTags = 1;
    const std::string warnedPath = folder.Write("one-warning.tif", warned.Build());
    EXPECT_TRUE(Hold(TiffReader().Load(warnedPath.c_str(), 0)));
    ASSERT_FALSE(boxes.Boxes().empty());
    const MessageBoxRequest& warning = boxes.Boxes().front();
    EXPECT_EQ(warning.caption.substr(warning.caption.size() - 8), " Warning");
    EXPECT_NE(warning.text.find("tag"), std::string::npos) << warning.text;
    EXPECT_EQ(warning.type & MB_ICONMASK, MB_ICONINFORMATION);

    // A name that would be a format: the caption carries it as it stands.
    boxes.Clear();
    HandMadeTiff refused;  // 1 bit × 3 samples: the RGBA interface refuses it
    refused.samplesPerPixel = 3;
    refused.photometric = 2;
    const std::string refusedPath = folder.Write("refused-%n%s.tif", refused.Build());
    EXPECT_FALSE(Hold(TiffReader().Load(refusedPath.c_str(), 0)));
    bool shown = false;
    for (const MessageBoxRequest& box : boxes.Boxes()) {
        if (box.caption == refusedPath + " Error") {
            shown = true;
            EXPECT_FALSE(box.text.empty());
            EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
        }
    }
    EXPECT_TRUE(shown) << testing::PrintToString(boxes.Lines());
}

TEST(TiffReaderTests, UnsetLimitKeepsTheLastOne) {
    TempFolder folder;
    HandMadeTiff file;
    file.unknownTags = 3;
    const std::string path = folder.Write("three.tif", file.Build());
    WarningLimit limit("3");
    QuietStandardError quiet;
    ResetTiffNotices();
    unsetenv("ZEL_TIFF_MAX_WARNINGS");
    NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
    EXPECT_TRUE(buffer);
    EXPECT_EQ(TiffWarningLimit(), 3);
}

TEST(TiffReaderTests, DataThatIsNotOneBitGoesThroughTheRgbaInterface) {
    struct Case {
        const char* name;
        HandMadeTiff file;
    };
    std::vector<Case> cases;
    HandMadeTiff threeSamples;  // 1 bit × 3 samples: a scanline is wider than a 1-bit row
    threeSamples.samplesPerPixel = 3;
    threeSamples.photometric = 2;
    cases.push_back({"three-samples-%n%s", threeSamples});  // a name that is no format
    HandMadeTiff faxEightBits;                              // Group 4 declared on 8-bit samples
    faxEightBits.compression = 4;
    faxEightBits.bitsPerSample = 8;
    cases.push_back({"group4-8bit", faxEightBits});
    HandMadeTiff faxFourBits;  // a scanline of 8 bytes: wider than the 4-byte row, taken as bilevel
    faxFourBits.compression = 4;
    faxFourBits.bitsPerSample = 4;
    cases.push_back({"group4-4bit", faxFourBits});
    HandMadeTiff zeroTile;
    zeroTile.tiled = true;
    zeroTile.tileWidth = 0;
    cases.push_back({"zero-tile-width", zeroTile});
    HandMadeTiff oddTile;  // a tile width that is no multiple of 8, over a 16-wide image
    oddTile.tiled = true;
    oddTile.tileWidth = 12;
    oddTile.tileLength = 4;
    cases.push_back({"odd-tile-width", oddTile});
    HandMadeTiff hugeTile;  // a tile far larger than the image and the memory limit
    hugeTile.tiled = true;
    hugeTile.tileWidth = 0x40000000;
    hugeTile.tileLength = 0x40000000;
    cases.push_back({"huge-tile", hugeTile});

    TempFolder folder;
    WarningLimit limit("100");
    MessageCapture boxes;
    for (const Case& c : cases) {
        const std::string path = folder.Write(std::string(c.name) + ".tif", c.file.Build());
        QuietStandardError quiet;
        NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
        quiet.Finish();
        // Whatever libtiff makes of them, nothing is written past a row (AddressSanitizer).
        if (buffer && buffer->bitsPerPixel == 1) {
            EXPECT_EQ(buffer->width, 16) << c.name;
        }
        if (std::string(c.name) == "three-samples-%n%s" || std::string(c.name) == "group4-8bit" ||
            std::string(c.name) == "group4-4bit") {
            EXPECT_FALSE(buffer) << c.name;
        }
        if (std::string(c.name) == "zero-tile-width" || std::string(c.name) == "huge-tile") {
            EXPECT_FALSE(buffer) << c.name;
        }
    }
}

TEST(TiffReaderTests, SizePastTheLimitFailsAsMemoryExhaustion) {
    // 60000 × 60000 RGB through the RGBA interface would need 14.4 GB.
    Bytes bytes = HandMadeTiff{}.Build();
    const std::size_t widthValue = 8 + 2 + 8;  // first entry's value: ImageWidth
    const std::size_t lengthValue = widthValue + 12;
    for (std::size_t at : {widthValue, lengthValue}) {
        bytes.at(at) = 0x60;
        bytes.at(at + 1) = 0xEA;
    }
    bytes.at(8 + 2 + 2 * 12 + 8) = 8;  // BitsPerSample 8: the RGBA path
    TempFolder folder;
    const std::string path = folder.Write("huge.tif", bytes);
    MessageCapture boxes;
    QuietStandardError quiet;
    EXPECT_EQ(TiffReader().Load(path.c_str(), 0), nullptr);
    // libtiff's warnings on the hand-made strips come first, as boxes of their own.
    ASSERT_FALSE(boxes.Lines().empty());
    EXPECT_EQ(boxes.Lines().back(), "ZELImage: TIFF|Unable to allocate memory for image.\n");
    EXPECT_EQ(WarningBoxes(boxes), static_cast<int>(boxes.Lines().size()) - 1);
}

TEST(TiffReaderTests, OneBadScanlineIsZeroTheSecondFails) {
    TempFolder folder;
    HandMadeTiff oneBad;
    oneBad.badStrip = 1;
    HandMadeTiff twoBad = oneBad;
    twoBad.rows = 6;
    const std::string onePath = folder.Write("one-bad.tif", oneBad.Build());
    MessageCapture boxes;
    QuietStandardError quiet;
    NewImageBuffer buffer = Hold(TiffReader().Load(onePath.c_str(), 0));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(BilevelRows(*buffer), (Bytes{0xF0, 0x0F, 0, 0, 0xF0, 0x0F, 0xF0, 0x0F}));

    // Two strips past the end of the file: the second failure ends the load.
    Bytes bytes = twoBad.Build();
    const std::string twoPath = folder.File("two-bad.tif");
    HandMadeTiff both = twoBad;
    both.badStrip = 2;
    Bytes second = both.Build();
    // Offsets of strips 1 and 2 both past the end: take strip 1's offset from the first build.
    const std::size_t offsetsAt = 8 + 2 + 12 * 9 + 4;
    for (int i = 0; i < 4; ++i)
        second[offsetsAt + 4 + static_cast<std::size_t>(i)] =
            bytes[offsetsAt + 4 + static_cast<std::size_t>(i)];
    folder.Write("two-bad.tif", second);
    EXPECT_EQ(TiffReader().Load(twoPath.c_str(), 0), nullptr);
}

// A Group 4 tile whose code ends after its first line is kept with a warning: libtiff leaves
// the tile's other rows unwritten, and they must not show the tile read before it.
TEST(TiffReaderTests, ACutTileShowsNothingOfTheTileBefore) {
    TempFolder folder;
    TiffPage page;
    page.width = 32;
    page.height = 16;
    page.bitsPerSample = 1;
    page.compression = COMPRESSION_CCITTFAX4;
    page.tileWidth = 16;
    page.tileLength = 16;
    for (int row = 0; row < 16; ++row)
        page.samples.insert(page.samples.end(), {0xFF, 0xFF, 0x00, 0x00});  // left tile black
    page.samples[2] = 0x80;  // the right tile's first line: one black pixel
    const std::string path = folder.File("cut-tile.tif");
    WriteTiffFixture(path, {page});
    uint64_t offset = 0;
    uint64_t count = 0;
    {
        TIFF* tiff = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tiff, nullptr);
        uint64_t* offsets = nullptr;
        uint64_t* counts = nullptr;
        ASSERT_EQ(TIFFGetField(tiff, TIFFTAG_TILEOFFSETS, &offsets), 1);
        ASSERT_EQ(TIFFGetField(tiff, TIFFTAG_TILEBYTECOUNTS, &counts), 1);
        offset = offsets[1];
        count = counts[1];
        TIFFClose(tiff);
    }
    // Past the first line's code the right tile holds only 0 bits: no more lines, no EOFB.
    Bytes bytes = ReadWholeFile(path);
    ASSERT_GT(count, 2u);
    std::fill(bytes.begin() + static_cast<long>(offset + 2),
              bytes.begin() + static_cast<long>(offset + count), BYTE{0});
    folder.Write("cut-tile.tif", bytes);

    MessageCapture boxes;
    QuietStandardError quiet;
    NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
    ASSERT_TRUE(buffer);
    Bytes expected;
    for (int row = 0; row < 16; ++row)
        expected.insert(expected.end(), {0xFF, 0xFF, 0x00, 0x00});
    expected[2] = 0x80;
    EXPECT_EQ(BilevelRows(*buffer), expected);
}

TEST(TiffReaderTests, DamagedFilesFail) {
    TempFolder folder;
    WriteTiffFixture(folder.File("sound.tif"), {RgbPage(COMPRESSION_LZW), BilevelPage()});
    const Bytes sound = ReadWholeFile(folder.File("sound.tif"));
    const Bytes hand = HandMadeTiff{}.Build();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header-only", Bytes(sound.begin(), sound.begin() + 8)},
        {"cut-in-directory", Bytes(hand.begin(), hand.begin() + 40)},
        {"cut-in-pixels", Bytes(hand.begin(), hand.end() - 7)},
        {"cut-half", Bytes(sound.begin(), sound.begin() + static_cast<long>(sound.size() / 2))},
    };
    Bytes loop = hand;  // the directory points back at itself
    const std::size_t nextAt = 8 + 2 + 12 * 9;
    loop.at(nextAt) = 8;
    loop.at(nextAt + 1) = 0;
    loop.at(nextAt + 2) = 0;
    loop.at(nextAt + 3) = 0;
    cases.push_back({"directory-loop", loop});
    Bytes wide = hand;  // ImageWidth 0
    wide.at(8 + 2 + 8) = 0;
    cases.push_back({"zero-width", wide});

    MessageCapture boxes;
    for (const Case& c : cases) {
        const std::string path = folder.Write(std::string(c.name) + ".tif", c.bytes);
        QuietStandardError quiet;
        NewImageBuffer buffer = Hold(TiffReader().Load(path.c_str(), 0));
        quiet.Finish();
        if (std::string(c.name) == "directory-loop") {
            continue;  // libtiff stops at the loop; the first page may load
        }
        EXPECT_FALSE(buffer) << c.name;
    }
    const std::string missing = folder.File("missing.tif");
    boxes.Clear();
    QuietStandardError quiet;
    EXPECT_EQ(TiffReader().Load(missing.c_str(), 0), nullptr);
    EXPECT_EQ(boxes.Lines(), std::vector<std::string>{"ZELImage: TIFF|Unable to open TIFF file '" +
                                                      missing + "'.\n"});
    EXPECT_EQ(TiffReader().CountPages(missing.c_str()), 0);
}

}  // namespace
