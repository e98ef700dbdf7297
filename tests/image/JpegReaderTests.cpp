// JpegReader against files written by libjpeg: grey, RGB and CMYK samples, the JFIF densities,
// and damaged or unsupported files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "image/jpeg/JpegReader.h"
#include "tests/image/support/BufferInspection.h"
#include "tests/image/support/FixtureWriters.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// A flat image of one colour, which JPEG keeps within a step or two at full quality.
JpegFixture Flat(int width, int height, Bytes colour) {
    JpegFixture f;
    f.width = width;
    f.height = height;
    // The number of values in the colour decides the kind of JPEG: one for grey, three for RGB,
    // four for CMYK, and two for a file the reader must refuse.
    f.components = static_cast<int>(colour.size());
    for (int i = 0; i < width * height; ++i)
        f.samples.insert(f.samples.end(), colour.begin(), colour.end());
    return f;
}

void ExpectNear(const Bytes& actual, const Bytes& expected, const std::string& label) {
    // The sizes must match before the loop indexes both arrays by the same count. ASSERT_EQ leaves
    // only this helper, so the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << label << " byte " << i;
}

TEST(JpegReaderTests, ComponentsBecomeBlueGreenRed) {
    struct Case {
        const char* name;
        Bytes colour;    // as written
        Bytes expected;  // blue, green, red
    };
    // For CMYK each colour sample is scaled by k / 255 with the fraction dropped: {200, 100, 50,
    // 128} gives red 100, green 50 and blue 25, stored as {25, 50, 100}. The grey sample is
    // repeated in all three bytes.
    const Case cases[] = {
        {"grey", {90}, {90, 90, 90}},
        {"rgb", {200, 100, 30}, {30, 100, 200}},
        {"cmyk-full-k", {40, 120, 220, 255}, {220, 120, 40}},  // k = 255: red = c, and so on
        {"cmyk-half-k", {200, 100, 50, 128}, {50 * 128 / 255, 100 * 128 / 255, 200 * 128 / 255}},
    };
    TempFolder folder;
    MessageCapture boxes;
    for (const Case& c : cases) {
        const std::string path = folder.File(std::string(c.name) + ".jpg");
        // 17 × 9 is no multiple of JPEG's 8 × 8 blocks, so the last column and row come from
        // partly used blocks, and the 51 pixel bytes of a row need padding.
        WriteJpegFixture(path, Flat(17, 9, c.colour));
        NewImageBuffer buffer = Hold(JpegReader().Load(path.c_str()));
        ASSERT_TRUE(buffer) << c.name;
        EXPECT_EQ(buffer->layout, kLayoutBgr) << c.name;
        EXPECT_EQ(buffer->bitsPerPixel, 24) << c.name;
        EXPECT_EQ(buffer->width, 17);
        EXPECT_EQ(buffer->height, 9);
        ExpectNear(PixelAt(*buffer, 0, 0), c.expected, c.name);
        // The corner opposite the first pixel shows a wrong stride or a missing last row, which
        // the check at (0, 0) would not.
        ExpectNear(PixelAt(*buffer, 16, 8), c.expected, c.name);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(JpegReaderTests, TopScanlineIsTheLastRow) {
    JpegFixture fixture = Flat(16, 16, {0});
    for (int x = 0; x < 16; ++x)  // top half white, bottom half black
        for (int y = 0; y < 8; ++y)
            fixture.samples[static_cast<std::size_t>(y * 16 + x)] = 255;
    TempFolder folder;
    const std::string path = folder.File("halves.jpg");
    WriteJpegFixture(path, fixture);
    NewImageBuffer buffer = Hold(JpegReader().Load(path.c_str()));
    ASSERT_TRUE(buffer);
    EXPECT_GT(buffer->GetRow(15)[0], 240);  // the image's top row
    EXPECT_LT(buffer->GetRow(0)[0], 15);
}

TEST(JpegReaderTests, Densities) {
    struct Case {
        int unit;
        int x;
        int y;
        LONG expectedUnit;
        FLOAT expectedX;
        FLOAT expectedY;
    };
    // Densities per centimetre become whole numbers per inch with the fraction cut: 118 × 254 /
    // 100 is 299.72, giving 299, and 40 gives 101 from 101.6. Whole values let the floats be
    // compared exactly.
    const Case cases[] = {
        {1, 300, 300, kResolutionPerInch, 300.0f, 300.0f},
        {2, 118, 40, kResolutionPerInch, 299.0f, 101.0f},  // per centimetre × 254 / 100
        {0, 1, 2, kResolutionNone, 1.0f, 2.0f},            // an aspect ratio only
    };
    TempFolder folder;
    for (const Case& c : cases) {
        JpegFixture fixture = Flat(8, 8, {128});
        fixture.densityUnit = c.unit;
        fixture.xDensity = c.x;
        fixture.yDensity = c.y;
        const std::string path = folder.File("density.jpg");
        WriteJpegFixture(path, fixture);
        NewImageBuffer buffer = Hold(JpegReader().Load(path.c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->resolutionUnit, c.expectedUnit) << c.unit;
        EXPECT_EQ(buffer->xResolution, c.expectedX) << c.unit;
        EXPECT_EQ(buffer->yResolution, c.expectedY) << c.unit;
    }
}

TEST(JpegReaderTests, DamagedAndUnsupportedFilesFailWithAMessage) {
    TempFolder folder;
    const std::string soundPath = folder.File("sound.jpg");
    JpegFixture busy = Flat(64, 64, {10, 20, 30});
    // Varied samples compress badly, so a cut at two thirds of the file falls in the coded pixels
    // and not in the header.
    for (std::size_t i = 0; i < busy.samples.size(); ++i)
        busy.samples[i] = static_cast<BYTE>(i * 37 % 251);  // entropy data dominates the file
    WriteJpegFixture(soundPath, busy);
    const Bytes sound = ReadWholeFile(soundPath);
    const std::string twoPath = folder.File("two.jpg");
    WriteJpegFixture(twoPath, Flat(8, 8, {10, 20}));

    struct Case {
        const char* name;
        Bytes bytes;
        const char* text;  // the start of the message
    };
    // An empty expected text matches whatever message comes, so for those cases the checks are
    // that the load fails, that one box appears and that its caption is right.
    const std::vector<Case> cases = {
        {"empty", {}, ""},
        {"not-jpeg", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
         "Not a JPEG file"},
        {"cut-in-header", Bytes(sound.begin(), sound.begin() + 30), ""},
        {"two-components", ReadWholeFile(twoPath), "Unsupported number of colour components.\n"},
    };
    MessageCapture boxes;
    for (const Case& c : cases) {
        boxes.Clear();
        const std::string path = folder.Write(std::string(c.name) + ".jpg", c.bytes);
        EXPECT_EQ(JpegReader().Load(path.c_str()), nullptr) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Captions()[0], "ZELImage: JPG");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(boxes.Texts()[0].rfind(c.text, 0), 0u) << boxes.Texts()[0];
    }

    // Data cut short is only a warning to libjpeg: the image loads with what was there.
    boxes.Clear();
    const std::string cut =
        folder.Write("cut-in-data.jpg",
                     Bytes(sound.begin(), sound.begin() + static_cast<long>(sound.size() * 2 / 3)));
    // libjpeg prints its warning to stderr. Capturing it keeps the test output quiet, and the
    // capture has to be ended below to give stderr back.
    testing::internal::CaptureStderr();
    NewImageBuffer partial = Hold(JpegReader().Load(cut.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(partial);
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string missing = folder.File("missing-%n%s.jpg");  // a name that is no format
    EXPECT_EQ(JpegReader().Load(missing.c_str()), nullptr);
    EXPECT_EQ(boxes.Lines(), std::vector<std::string>{"ZELImage: JPG|Error opening Jpeg file '" +
                                                      missing + "'\n"});
}

TEST(JpegReaderTests, ForgedSizeFailsBeforeDecoding) {
    TempFolder folder;
    const std::string soundPath = folder.File("sound.jpg");
    WriteJpegFixture(soundPath, Flat(8, 8, {10, 20, 30}));
    Bytes bytes = ReadWholeFile(soundPath);
    // The start-of-frame's height and width: 65000 × 65000 × 3 bytes is past the limit.
    bool patched = false;
    // The bound i + 8 keeps the last patched byte inside the file. The search stops at the first
    // marker, so later bytes that happen to look the same stay as they are.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // After the two marker bytes come two of length and one of precision, so height starts
            // at i + 5 and width at i + 7. 0xFDE8 is 65000, high byte first.
            bytes[i + 5] = 0xFD, bytes[i + 6] = 0xE8, bytes[i + 7] = 0xFD, bytes[i + 8] = 0xE8;
            patched = true;
            break;
        }
    }
    // Without a patched marker the file would still be a sound 8 × 8 image, and the failure
    // expected below would say nothing about sizes.
    ASSERT_TRUE(patched);
    const std::string path = folder.Write("huge.jpg", bytes);
    MessageCapture boxes;
    // The size asked for is about 12.7 thousand million bytes, so the load has to end with the
    // reader's own message, once, and no buffer.
    EXPECT_EQ(JpegReader().Load(path.c_str()), nullptr);
    EXPECT_EQ(boxes.Lines(),
              std::vector<std::string>{"ZELImage: JPG|Unable to allocate memory for image.\n"});
}

TEST(JpegReaderTests, LoaderKeepsBgrAndDetectsByContent) {
    TempFolder folder;
    WriteJpegFixture(folder.File("photo.bin"), Flat(4, 4, {200, 100, 30}));
    // The colour was written as red, green, blue; finding it as {30, 100, 200} shows that the
    // loader passes the reader's order on without a conversion.
    FileImage image(folder.File("photo.bin").c_str());  // no extension: JFIF by content
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(image.buffer->layout, kLayoutBgr);
    ExpectNear(PixelAt(*image.buffer, 1, 1), {30, 100, 200}, "photo");
}

}  // namespace
