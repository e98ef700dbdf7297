// The BMP reader: every header, depth and encoding it takes, compared byte by byte with the
// rows it must produce; the damaged headers and data it must refuse with its message.
#include "image/bmp/BmpReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "image/core/ImageHandle.h"
#include "tests/image/support/FileBytes.h"
#include "tests/image/support/ReaderChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// Puts the library-wide expansion switch back as it was.
class ExpandPalette {
public:
    // The initializer reads the old setting before the body overwrites it; the other way round
    // there would be nothing to restore.
    explicit ExpandPalette(bool on) : saved_(GetBmpExpandPalette()) { SetBmpExpandPalette(on); }
    // Runs on every way out of the scope, also when an ASSERT returns early, so one failing case
    // does not change the setting for the next.
    ~ExpandPalette() { SetBmpExpandPalette(saved_); }

private:
    bool saved_;
};

// The fields of one test file. The tests fill them by position, so a field added or moved in the
// middle would shift the values of every braced list below.
struct BmpSpec {
    // 12 selects the short core header; other values must be at least 40, because MakeBmp
    // subtracts 40 from them.
    DWORD headerSize = 40;
    LONG width = 1;
    // A negative height marks rows stored top first.
    LONG height = 1;
    WORD bits = 24;
    DWORD compression = 0;
    DWORD imageSize = 0;
    DWORD coloursUsed = 0;
    Bytes palette;  // entries as they stand in the file
    Bytes pixels;
    bool pixelOffset = true;  // write the real offset, else 0
};

// Lays out the file header, info header, palette and pixels one after the other. Nothing is
// validated, so the refusal tests can also build files with a bad depth or too little data.
Bytes MakeBmp(const BmpSpec& spec) {
    const bool core = spec.headerSize == 12;
    // The 14 is the file header. With a 40-byte header and four 4-byte colours the pixels start at
    // 14 + 40 + 16 = 70.
    const DWORD offset = 14 + spec.headerSize + static_cast<DWORD>(spec.palette.size());
    FileBytes w;
    w.Text("BM").U32LE(offset + static_cast<DWORD>(spec.pixels.size())).U16LE(0).U16LE(0);
    w.U32LE(spec.pixelOffset ? offset : 0);
    w.U32LE(spec.headerSize);
    // The core header has 16-bit sizes and ends after the bit depth: 4 + 2 + 2 + 2 + 2 = 12 bytes.
    // Compression, image size, resolution and colour count are therefore ignored for it.
    if (core) {
        w.U16LE(static_cast<unsigned>(spec.width)).U16LE(static_cast<unsigned>(spec.height));
        w.U16LE(1).U16LE(spec.bits);
    } else {
        w.U32LE(static_cast<DWORD>(spec.width)).U32LE(static_cast<DWORD>(spec.height));
        w.U16LE(1).U16LE(spec.bits).U32LE(spec.compression).U32LE(spec.imageSize);
        // The two resolutions differ, so a reader that took the vertical one for xResolution would
        // fail the check for 2835.
        w.U32LE(2835).U32LE(3780).U32LE(spec.coloursUsed).U32LE(0);
        // Brings a longer header to its stated size: a 124-byte one gets 84 more bytes, and the
        // palette follows those.
        w.Fill(spec.headerSize - 40);
    }
    return w.Bytes(spec.palette).Bytes(spec.pixels).Data();
}

// Four-byte palette entries blue, green, red, 0 of n colours: entry i = (i, 2i, 3i).
Bytes Palette(int n, int entryBytes = 4) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        // The casts keep the low byte, so entry 255 is (255, 254, 253): 510 - 256 and 765 - 512.
        out.push_back(static_cast<BYTE>(i));
        out.push_back(static_cast<BYTE>(2 * i));
        out.push_back(static_cast<BYTE>(3 * i));
        // Core headers use entries of three bytes, without the fourth zero byte.
        if (entryBytes == 4)
            out.push_back(0);
    }
    return out;
}

// The first count bytes as a separate vector; count must not exceed the size of bytes.
Bytes Prefix(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// The meaningful bytes of every buffer row, bottom row first.
std::vector<Bytes> Rows(const ImageBuffer& buffer) {
    std::vector<Bytes> rows;
    // Rounds up to whole bytes: 9 pixels of 1 bit need 2 bytes, 5 pixels of 4 bits need 3. The
    // padding up to the stride is left out, so its content cannot fail a comparison.
    const std::size_t used = (static_cast<std::size_t>(buffer.width) * buffer.bitsPerPixel + 7) / 8;
    for (LONG y = 0; y < buffer.height; ++y) {
        const BYTE* row = buffer.pixels + static_cast<std::size_t>(y) * buffer.stride;
        rows.emplace_back(row, row + used);
    }
    return rows;
}

// One file to load, the expansion setting to load it under, and the layout, depth and rows
// expected from it.
struct Variant {
    const char* name;
    BmpSpec spec;
    bool expand;
    PixelLayout layout;
    WORD bits;
    std::vector<Bytes> rows;  // bottom row first
};

TEST(BmpReader, ReadsEveryHeaderDepthAndEncoding) {
    // In the move case, 1,3 writes index 3 at x 0 of the bottom row; 0,2,1,1 moves from x 1 to x 2
    // and one row up; 1,2 writes index 2 there, and skipped pixels stay 0. A run of 200 in a row
    // of 3 is cut to 3 pixels. With a stated size of 7, decoding stops between the two bytes of an
    // end-of-row escape, so the third row stays 0. An RLE4 run of 5 with 0x12 gives 1, 2, 1, 2, 1.
    const std::vector<Variant> variants = {
        {"24-bit bottom-up with row padding",
         {40, 3, 2, 24, 0, 0, 0, {}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0}},
         false,
         kLayoutBgr,
         24,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19}}},
        {"24-bit top-down comes out bottom-up",
         {40, 3, -2, 24, 0, 0, 0, {}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0}},
         false,
         kLayoutBgr,
         24,
         {{11, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"32-bit drops the unused fourth byte",
         {40, 2, 1, 32, 0, 0, 0, {}, {1, 2, 3, 99, 4, 5, 6, 99}},
         false,
         kLayoutBgr,
         24,
         {{1, 2, 3, 4, 5, 6}}},
        {"32-bit with expansion is BGR too",
         {40, 2, 1, 32, 0, 0, 0, {}, {1, 2, 3, 99, 4, 5, 6, 99}},
         true,
         kLayoutBgr,
         24,
         {{1, 2, 3, 4, 5, 6}}},
        {"8-bit keeps indices without expansion",
         {40, 3, 1, 8, 0, 0, 4, Palette(4), {3, 1, 2, 0}},
         false,
         kLayoutOneSample,
         8,
         {{3, 1, 2}}},
        {"8-bit expands through the colour table",
         {40, 3, 1, 8, 0, 0, 4, Palette(4), {3, 1, 2, 0}},
         true,
         kLayoutBgr,
         24,
         {{3, 6, 9, 1, 2, 3, 2, 4, 6}}},
        {"indices beyond the stored colours are black",
         {40, 2, 1, 8, 0, 0, 2, Palette(2), {1, 200, 0, 0}},
         true,
         kLayoutBgr,
         24,
         {{1, 2, 3, 0, 0, 0}}},
        {"a huge colour count reads only the addressable table",
         {40, 2, 1, 8, 0, 0, 0xFFFFFFFF, Palette(256), {255, 7, 0, 0}},
         true,
         kLayoutBgr,
         24,
         {{255, 254, 253, 7, 14, 21}}},
        {"core header with 3-byte colour entries",
         {12, 2, 1, 8, 0, 0, 0, Palette(256, 3), {5, 6, 0, 0}},
         true,
         kLayoutBgr,
         24,
         {{5, 10, 15, 6, 12, 18}}},
        {"version 5 header keeps its table after the whole header",
         {124, 2, 1, 8, 0, 0, 3, Palette(3), {2, 1, 0, 0}},
         true,
         kLayoutBgr,
         24,
         {{2, 4, 6, 1, 2, 3}}},
        {"4-bit odd width, high nibble first",
         {40, 3, 1, 4, 0, 0, 16, Palette(16), {0x12, 0x30, 0, 0}},
         true,
         kLayoutBgr,
         24,
         {{1, 2, 3, 2, 4, 6, 3, 6, 9}}},
        {"16-bit stays 16-bit samples without expansion",
         {40, 2, 1, 16, 0, 0, 0, {}, {0x34, 0x12, 0x78, 0x56}},
         false,
         kLayoutOneSample,
         16,
         {{0x34, 0x12, 0x78, 0x56}}},
        {"1-bit rows as stored",
         {40, 9, 2, 1, 0, 0, 2, Palette(2), {0x80, 0x80, 0, 0, 0xFF, 0x00, 0, 0}},
         false,
         kLayoutOneSample,
         1,
         {{0x80, 0x80}, {0xFF, 0x00}}},
        {"pixel offset 0 means right after the colour table",
         {40, 1, 1, 8, 0, 0, 2, Palette(2), {1, 0, 0, 0}, false},
         true,
         kLayoutBgr,
         24,
         {{1, 2, 3}}},
        {"RLE8 width 3: runs, literal, end of row, rows 4 bytes apart",
         {40,
          3,
          3,
          8,
          1,
          18,
          4,
          Palette(4),
          {2, 1, 1, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 0, 3, 1, 0, 1}},
         false,
         kLayoutOneSample,
         8,
         {{1, 1, 2}, {3, 2, 1}, {1, 1, 1}}},
        {"RLE8 move right and down skips pixels",
         {40, 3, 3, 8, 1, 10, 4, Palette(4), {1, 3, 0, 2, 1, 1, 1, 2, 0, 1}},
         false,
         kLayoutOneSample,
         8,
         {{3, 0, 0}, {0, 0, 2}, {0, 0, 0}}},
        {"RLE8 runs stop at their row and the image",
         {40, 3, 2, 8, 1, 12, 4, Palette(4), {200, 1, 0, 0, 0, 2, 9, 250, 2, 2, 0, 0}},
         false,
         kLayoutOneSample,
         8,
         {{1, 1, 1}, {0, 0, 0}}},
        {"RLE8 decoding ends with the stated image size, also inside an escape",
         {40, 2, 3, 8, 1, 7, 4, Palette(4), {2, 1, 0, 0, 2, 2, 0, 0, 2, 3, 0, 1}},
         false,
         kLayoutOneSample,
         8,
         {{1, 1}, {2, 2}, {0, 0}}},
        {"RLE4 runs alternate nibbles, literals pad to even bytes",
         {40, 5, 2, 4, 2, 12, 16, Palette(16), {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 0, 0, 1}},
         false,
         kLayoutOneSample,
         4,
         {{0x12, 0x12, 0x10}, {0x34, 0x50, 0x00}}},
    };
    TempFolder folder;
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Must stand before the load, which depends on the setting, and live in the loop body so
        // that the setting is restored before the next variant.
        ExpandPalette expand(variant.expand);
        MessageCapture messages;
        Loaded buffer(BmpReader().Load(folder.Write("v.bmp", MakeBmp(variant.spec)).c_str()));
        // Stops here if nothing was loaded, as the checks below dereference buffer; the captured
        // messages then show the reason.
        ASSERT_TRUE(buffer) << testing::PrintToString(messages.Lines());
        EXPECT_TRUE(messages.Lines().empty());
        EXPECT_EQ(buffer->layout, variant.layout);
        EXPECT_EQ(buffer->bitsPerPixel, variant.bits);
        EXPECT_EQ(Rows(*buffer), variant.rows);
        EXPECT_EQ(buffer->resolutionUnit, kResolutionPerMetre);
        // A core header has no resolution fields, so there is no stored value to compare with.
        if (variant.spec.headerSize != 12) {
            EXPECT_EQ(buffer->xResolution, 2835.0f);
        }
    }
}

TEST(BmpReader, ToolMadeFilesMatchTheirSourcePicture) {
    const RgbaPicture source = ReadNetpbm(ReaderFixture("netpbm/source.ppm"));
    // Confirms that the source picture was really read before anything is compared with it. A
    // width of 7 also makes padding matter: 21 bytes of 24-bit pixels fill a 24-byte row.
    ASSERT_EQ(source.width, 7);
    for (const char* name : {"tool-24.bmp", "tool-8.bmp", "tool-4.bmp", "tool-core-8.bmp"}) {
        SCOPED_TRACE(name);
        // The source holds colours, so the 8-bit and 4-bit files must go through their colour
        // tables to be comparable.
        ExpandPalette expand(true);
        Loaded buffer(BmpReader().Load(ReaderFixture(name).c_str()));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(FirstDifference(source, PictureOf(*buffer)), "");
    }
}

TEST(BmpReader, OneBitImagesKnowTheirBackground) {
    TempFolder folder;
    // The dark file has 8 + 7 = 15 of its 16 pixel bits set, the light one only 1. Each row is one
    // pixel byte and three zero padding bytes; measured against all 64 stored bits, 15 would be a
    // minority and the dark answer would flip.
    BmpSpec dark{40, 8, 2, 1, 0, 0, 2, Palette(2), {0xFF, 0, 0, 0, 0xFE, 0, 0, 0}};
    BmpSpec light{40, 8, 2, 1, 0, 0, 2, Palette(2), {0x01, 0, 0, 0, 0x00, 0, 0, 0}};
    Loaded mostlySet(BmpReader().Load(folder.Write("dark.bmp", MakeBmp(dark)).c_str()));
    Loaded mostlyClear(BmpReader().Load(folder.Write("light.bmp", MakeBmp(light)).c_str()));
    ASSERT_TRUE(mostlySet && mostlyClear);
    EXPECT_EQ(mostlySet->mostlyZero, 0);
    EXPECT_EQ(mostlyClear->mostlyZero, 1);
}

TEST(BmpReader, RefusesDamagedFilesWithItsMessage) {
    // The valid file that most cases damage: 54 bytes of headers and two rows of 9 bytes padded to
    // 12, 78 bytes in all.
    const Bytes good = MakeBmp({40, 3, 2, 24, 0, 0, 0, {}, Bytes(24, 7)});
    // Copies the good file and overwrites four bytes, low byte first, at an offset counted from
    // the start of the file: 10 is the pixel offset, 18 the width, 22 the height.
    auto withInfo = [&](std::size_t offset, DWORD value) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        // Matters for 16-bit files, which load as plain samples without expansion and are refused
        // with it.
        bool expand;
        std::string message;
    };
    const std::string bitmap = "ZELImage: Bitmap|";
    // Cutting 14 of the 78 bytes leaves 64, and 64 - 54 gives the 10 pixel bytes named in the
    // message. 0xFFFFFFFD is a width of -3. INT_MIN is its own case because its negation does not
    // fit in 32 bits. The huge width is positive and passes the header check, so it fails at the
    // size limit, with a message from another source.
    const std::vector<Case> cases = {
        {"empty file", {}, false, bitmap + "Error reading file header\n"},
        {"short file header", Prefix(good, 13), false, bitmap + "Error reading file header\n"},
        {"partial info header", Prefix(good, 30), false,
         bitmap + "Error reading the bitmap info header\n"},
        {"partial core header", Prefix(MakeBmp({12, 1, 1, 24, 0, 0, 0, {}, {}}), 20), false,
         bitmap + "Error reading the bitmap info header\n"},
        {"zero width", withInfo(18, 0), false, bitmap + "Error reading the bitmap info header\n"},
        {"negative width", withInfo(18, 0xFFFFFFFD), false,
         bitmap + "Error reading the bitmap info header\n"},
        {"height INT_MIN", withInfo(22, 0x80000000u), false,
         bitmap + "Error reading the bitmap info header\n"},
        {"7 bits", MakeBmp({40, 3, 2, 7, 0, 0, 0, {}, Bytes(24)}), false,
         bitmap + "Unable to load 7 bit bitmap.\n"},
        {"16 bits with expansion", MakeBmp({40, 2, 1, 16, 0, 0, 0, {}, Bytes(4)}), true,
         bitmap + "Unable to load 16 bit bitmap.\n"},
        {"short pixel data", Prefix(good, good.size() - 14), false,
         bitmap + "Error reading the bitmap image (got 10 bytes, not 24)\n"},
        {"pixel offset beyond the file", withInfo(10, 0x7FFFFFF0), false,
         bitmap + "Error reading the bitmap image (got 0 bytes, not 24)\n"},
        {"size beyond the memory limit", withInfo(18, 0x7FFFFFFF), false,
         "ZELImage: 2D Load|Unable to allocate memory for image.\n"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandPalette expand(c.expand);
        MessageCapture messages;
        EXPECT_EQ(BmpReader().Load(folder.Write("bad.bmp", c.bytes).c_str()), nullptr);
        // Comparing the whole list also fails when a second message follows the expected one.
        EXPECT_EQ(messages.Lines(), std::vector<std::string>{c.message});
    }
    // These two messages contain the path, which is known only once the folder exists, so they
    // stand outside the table. One capture takes both loads, and the messages must come in load
    // order.
    MessageCapture messages;
    Bytes notBitmap = good;
    // Turns the signature BM into BA and leaves the rest valid, so the signature alone causes the
    // refusal.
    notBitmap[1] = 'A';
    const std::string path = folder.Write("ba.bmp", notBitmap);
    EXPECT_EQ(BmpReader().Load(path.c_str()), nullptr);
    EXPECT_EQ(BmpReader().Load(folder.File("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(messages.Lines(),
              (std::vector<std::string>{
                  bitmap + "File '" + path + "' is not a bitmap file\n",
                  bitmap + "Error opening image file '" + folder.File("missing.bmp") + "'\n"}));
}

TEST(BmpReader, SurvivesEveryTruncationAndRandomDamage) {
    // Two plain indexed files, one of them with a core header, and two run-length ones with runs
    // and moves, the RLE4 one also with a literal, so damage can reach the escape handling as
    // well.
    const std::vector<Bytes> originals = {
        ReadWholeFile(ReaderFixture("tool-8.bmp")),
        ReadWholeFile(ReaderFixture("tool-core-8.bmp")),
        MakeBmp({40,
                 5,
                 3,
                 4,
                 2,
                 0,
                 16,
                 Palette(16),
                 {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 2, 3, 1, 0, 1}}),
        MakeBmp({40, 3, 3, 8, 1, 0, 4, Palette(4), {2, 1, 0, 3, 1, 2, 0, 2, 9, 9, 0, 1}}),
    };
    // The fixed seed gives the same damage on each run, so a failure can be repeated. The
    // generator is not reset between the two expansion settings, which therefore see different
    // damage.
    std::mt19937 random(5);
    for (bool expand : {false, true}) {
        ExpandPalette expandGuard(expand);
        for (const Bytes& original : originals) {
            // Every cut inside the headers, then a sample of cuts through table and pixels.
            for (std::size_t keep = 0; keep < original.size(); keep += keep < 80 ? 1 : 13) {
                // A fresh capture for each cut, so the count below belongs to this load alone.
                MessageCapture messages;
                // The cut gets a vector of its own, so reading past keep leaves its elements
                // instead of finding the rest of the original. The first cut is empty, and its
                // data() may be null.
                const Bytes cut = Prefix(original, keep);
                Loaded buffer(BmpReader().LoadFromMemory(cut.data(), cut.size()));
                // Either a whole image or one message, never both, never neither.
                EXPECT_NE(static_cast<bool>(buffer), messages.Lines().size() == 1) << keep;
            }
            for (int round = 0; round < 100; ++round) {
                Bytes damaged = original;
                // Changes at most four bytes: a position can come up twice, and a new value can
                // equal the old one.
                for (int flips = 0; flips < 4; ++flips)
                    damaged[random() % damaged.size()] = static_cast<BYTE>(random());
                MessageCapture messages;
                Loaded buffer(BmpReader().LoadFromMemory(damaged.data(), damaged.size()));
                // Damage may hit a harmless byte such as a pixel, so both loading and refusal are
                // accepted. Unlike the cuts, an image together with one message passes too.
                EXPECT_LE(messages.Lines().size(), 1u);
            }
        }
    }
}

TEST(BmpReader, ExpansionOnceOnHoldsForLoadsThroughTheHandle) {
    // Has to be set before the FileImage is created, since the constructor itself does the
    // loading: the buffer is checked with no call in between.
    ExpandPalette expand(true);
    TempFolder folder;
    const std::string path =
        folder.Write("p.bmp", MakeBmp({40, 1, 1, 8, 0, 0, 2, Palette(2), {1, 0, 0, 0}}));
    FileImage* image = new FileImage(path.c_str());
    // Takes the reference that the Release at the end gives back.
    ++image->refCount;
    ASSERT_NE(image->buffer, nullptr);
    // The file stores 8 bits per pixel, so 24 shows that the colour table was applied on this path
    // too.
    EXPECT_EQ(image->buffer->bitsPerPixel, 24);
    image->Release();
}

}  // namespace
