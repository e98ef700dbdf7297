// Device-independent bitmaps drawn into contexts (every depth, both row orders, scaled, mirrored,
// the source rectangle measured from a bottom-up DIB's lower left), bad headers refused, copies
// between contexts with raster operations, and bitmaps to and from DIB rows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelMask.h"

namespace {

using test_support::MaskOf;
using test_support::Picture;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Grey serves as the untouched background; it is not one of the picture's colours, so a dot in a
// mask means nothing was drawn there.
constexpr COLORREF kGrey = RGB(128, 128, 128);

const std::map<COLORREF, char> kLegend = {{kRed, 'r'},   {kGreen, 'g'}, {kBlue, 'b'},
                                          {kWhite, 'w'}, {kBlack, '#'}, {kGrey, '.'}};

// A header followed by a colour table, laid out as callers lay them out.
struct DibHeader {
    BITMAPINFOHEADER header{};
    // These entries must directly follow the header, because that is where BITMAPINFO has its
    // colours. The same space holds the three channel masks of a bit-field DIB. Entries not filled
    // in are zero, which is black.
    RGBQUAD colours[16]{};
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Gives a valid uncompressed header that tests then alter. A negative height means the rows are
// stored from the top down. The colour count stays 0, which by the DIB rules stands for the full
// table of that depth.
DibHeader HeaderOf(LONG width, LONG height, WORD bits) {
    DibHeader dib;
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = width;
    dib.header.biHeight = height;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = bits;
    dib.header.biCompression = BI_RGB;
    return dib;
}

// A 2 x 2 picture, red green over blue white, in 24-bit rows of the given order.
std::vector<BYTE> Rows24(bool topDown) {
    // red, green, pad; then blue, white, pad
    const BYTE top[8] = {0, 0, 255, 0, 255, 0, 0, 0};
    // Bytes go blue, green, red. Two pixels take 6 bytes and a DIB row is padded to a multiple of
    // 4, so each row is 8 bytes long.
    const BYTE bottom[8] = {255, 0, 0, 255, 255, 255, 0, 0};
    std::vector<BYTE> rows(16);
    // A bottom-up DIB stores its lowest row first, so the order of the two copies is all that
    // differs between the layouts.
    std::memcpy(rows.data(), topDown ? top : bottom, 8);
    std::memcpy(rows.data() + 8, topDown ? bottom : top, 8);
    return rows;
}

struct Screen {
    explicit Screen(LONG width = 4, LONG height = 4, COLORREF fill = kGrey)
        : surface(PixelSurface::Make(width, height, fill)), dc(CreateSurfaceDC(surface)) {}
    ~Screen() { DeleteDC(dc); }
    std::string Mask() const { return MaskOf(*surface, kLegend); }
    // Declared before the context on purpose: members are initialised in this order, and the
    // context is created from the surface.
    std::shared_ptr<PixelSurface> surface;
    HDC dc;
};

TEST(StretchDibTests, EveryDepthAndRowOrderGivesThePicture) {
    struct Case {
        const char* name;
        WORD bits;
        LONG height;
        DWORD compression;
        std::vector<RGBQUAD> table;
        std::vector<BYTE> rows;  // as stored
        std::vector<DWORD> masks;
    };
    // RGBQUAD also starts with blue, so the indices 0 to 3 mean red, green, blue and white.
    const std::vector<RGBQUAD> table = {
        {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    // All rows describe the same picture. In the 4-bit case the high half of a byte is the left
    // pixel, so 0x01 is red then green. The 16-bit values are stored low byte first: 0x00, 0x7C is
    // 0x7C00, the five red bits of 555. Full channels must widen to exactly 255, or the legend
    // would not match them.
    const Case cases[] = {
        {"24 bottom-up", 24, 2, BI_RGB, {}, Rows24(false), {}},
        {"24 top-down", 24, -2, BI_RGB, {}, Rows24(true), {}},
        {"8", 8, 2, BI_RGB, table, {2, 3, 0, 0, 0, 1, 0, 0}, {}},
        {"4", 4, -2, BI_RGB, table, {0x01, 0, 0, 0, 0x23, 0, 0, 0}, {}},
        {"16 555", 16, -2, BI_RGB, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}, {}},
        {"16 565",
         16,
         -2,
         BI_BITFIELDS,
         {},
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF},
         {0xF800, 0x07E0, 0x001F}},
        {"32",
         32,
         -2,
         BI_RGB,
         {},
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0},
         {}},
    };
    for (const Case& c : cases) {
        DibHeader dib = HeaderOf(2, c.height, c.bits);
        dib.header.biCompression = c.compression;
        // Without a count, an 8-bit DIB would claim 256 entries, more than the 16 held here. It is
        // 0 for the depths that have no table.
        dib.header.biClrUsed = static_cast<DWORD>(c.table.size());
        std::copy(c.table.begin(), c.table.end(), dib.colours);
        // With BI_BITFIELDS the masks stand where a colour table would, three DWORDs or 12 bytes.
        if (!c.masks.empty())
            std::memcpy(dib.colours, c.masks.data(), c.masks.size() * sizeof(DWORD));
        Screen screen(3, 3);
        // The result is the number of rows, 2. Drawing at x = 1 on a 3 x 3 surface leaves the left
        // column and the bottom row grey, which shows the offset is kept and nothing spills over.
        EXPECT_EQ(StretchDIBits(screen.dc, 1, 0, 2, 2, 0, 0, 2, 2, c.rows.data(), dib.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  2)
            << c.name;
        EXPECT_EQ(screen.Mask(), Picture(R"(
.rg
.bw
...
)")) << c.name;
    }

    // One bit: the two-entry colour table decides.
    DibHeader mono = HeaderOf(2, 1, 1);
    mono.colours[0] = RGBQUAD{0, 255, 0, 0};
    mono.colours[1] = RGBQUAD{255, 0, 0, 0};
    // The highest bit is the leftmost pixel: 0x40 is 01 in its top two bits, so entry 0 (green)
    // comes first and entry 1 (blue) second. One-bit rows are padded to 4 bytes as well.
    const BYTE bits[4] = {0x40, 0, 0, 0};
    Screen screen(2, 1);
    StretchDIBits(screen.dc, 0, 0, 2, 1, 0, 0, 2, 1, bits, mono.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(screen.Mask(), "gb\n");
}

TEST(StretchDibTests, ScalesMirrorsAndMeasuresBottomUpSourcesFromTheLowerLeft) {
    DibHeader dib = HeaderOf(2, 2, 24);
    const std::vector<BYTE> rows = Rows24(false);
    Screen doubled(4, 4);
    // This mode picks source pixels without blending them, so the enlarged picture keeps pure
    // colours that the legend knows.
    SetStretchBltMode(doubled.dc, COLORONCOLOR);
    StretchDIBits(doubled.dc, 0, 0, 4, 4, 0, 0, 2, 2, rows.data(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(doubled.Mask(), Picture(R"(
rrgg
rrgg
bbww
bbww
)"));

    Screen mirrored(2, 2);
    // A width of -2 from x = 2 covers columns 1 and 0, so the left source pixel lands on the
    // right.
    StretchDIBits(mirrored.dc, 2, 0, -2, 2, 0, 0, 2, 2, rows.data(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(mirrored.Mask(), "gr\nwb\n");

    // Source row 0 of a bottom-up DIB is its bottom row.
    Screen bottomRow(2, 1);
    StretchDIBits(bottomRow.dc, 0, 0, 2, 1, 0, 0, 2, 1, rows.data(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(bottomRow.Mask(), "bw\n");
    // In a top-down DIB row 0 is the top row, so the same source rectangle yields the other half
    // of the picture.
    DibHeader topDown = HeaderOf(2, -2, 24);
    const std::vector<BYTE> topRows = Rows24(true);
    Screen topRow(2, 1);
    StretchDIBits(topRow.dc, 0, 0, 2, 1, 0, 0, 2, 1, topRows.data(), topDown.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(topRow.Mask(), "rg\n");

    // A source rectangle reaching past the picture draws only what exists.
    Screen past(3, 3);
    // Rows count upwards from the lower left here, so the missing third row is the one above the
    // picture. That leaves the top row of the target grey, along with the column on the right.
    StretchDIBits(past.dc, 0, 0, 3, 3, 0, 0, 3, 3, rows.data(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(past.Mask(), Picture(R"(
...
rg.
bw.
)"));
}

TEST(StretchDibTests, RefusesHeadersItCannotReadAndDrawsNothing) {
    const std::vector<BYTE> rows = Rows24(false);
    struct Case {
        const char* name;
        // The entries change a header that is otherwise valid, so a refusal can be put down to
        // that one change.
        void (*spoil)(DibHeader&);
    };
    // In the huge case 65,536 rows of 196,608 bytes make 12,884,901,888 bytes, which is zero in
    // its low 32 bits; a size worked out in 32 bits would look harmless. The lowest height has no
    // positive counterpart in 32 bits, so it cannot simply be negated as other top-down heights
    // can.
    const Case cases[] = {
        {"short header", [](DibHeader& d) { d.header.biSize = 12; }},
        {"two planes", [](DibHeader& d) { d.header.biPlanes = 2; }},
        {"odd depth", [](DibHeader& d) { d.header.biBitCount = 7; }},
        {"compressed", [](DibHeader& d) { d.header.biCompression = BI_RLE8; }},
        {"24-bit fields", [](DibHeader& d) { d.header.biCompression = BI_BITFIELDS; }},
        {"no width", [](DibHeader& d) { d.header.biWidth = 0; }},
        {"negative width", [](DibHeader& d) { d.header.biWidth = -2; }},
        {"no height", [](DibHeader& d) { d.header.biHeight = 0; }},
        {"huge", [](DibHeader& d) { d.header.biWidth = d.header.biHeight = 0x10000; }},
        {"lowest height", [](DibHeader& d) { d.header.biHeight = INT32_MIN; }},
    };
    for (const Case& c : cases) {
        DibHeader dib = HeaderOf(2, 2, 24);
        c.spoil(dib);
        Screen screen(2, 2);
        EXPECT_EQ(StretchDIBits(screen.dc, 0, 0, 2, 2, 0, 0, 2, 2, rows.data(), dib.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  0)
            << c.name;
        // A refusal must leave the target alone as well as return 0 rows.
        EXPECT_EQ(screen.Mask(), "..\n..\n") << c.name;
    }
    DibHeader palette = HeaderOf(2, 2, 8);
    Screen screen(2, 2);
    // DIB_PAL_COLORS means the table holds indices into the context's palette instead of colours;
    // this use is refused.
    EXPECT_EQ(StretchDIBits(screen.dc, 0, 0, 2, 2, 0, 0, 2, 2, rows.data(), palette.Info(),
                            DIB_PAL_COLORS, SRCCOPY),
              0);
    DibHeader fine = HeaderOf(2, 2, 24);
    // The header is valid this time, so the missing pixels alone cause the refusal; the next call
    // does the same for a missing context.
    EXPECT_EQ(StretchDIBits(screen.dc, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, fine.Info(), DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 2, 2, 0, 0, 2, 2, rows.data(), fine.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
}

TEST(StretchDibTests, PictureLandsInsideAFramedMemoryBitmap) {
    // A white 8 x 8 frame with a black border, as a thumbnail is framed.
    const HDC screen = CreateSurfaceDC(PixelSurface::Make(1, 1));
    const HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory context, because a fresh memory
    // context holds a 1 x 1 monochrome bitmap and would yield a monochrome one.
    const HBITMAP frame = CreateCompatibleBitmap(screen, 8, 8);
    const HGDIOBJ old = SelectObject(memory, frame);
    const RECT all{0, 0, 8, 8};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The border is one pixel wide and lies inside the rectangle, in rows and columns 0 and 7, so
    // the picture can start at (1, 1).
    FrameRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    // A 4 x 4 picture, all blue but for a red outer ring; the ring is left out.
    DibHeader dib = HeaderOf(4, 4, 24);
    // Four pixels of 3 bytes make 12, already a multiple of 4, so these rows need no padding.
    std::vector<BYTE> rows(4 * 12);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The ring is symmetrical, so the picture is the same whichever row is stored first.
            // Green is never written and stays 0.
            const bool ring = x == 0 || y == 0 || x == 3 || y == 3;
            BYTE* pixel = &rows[static_cast<size_t>(y * 12 + x * 3)];
            pixel[0] = ring ? 0 : 255;
            pixel[2] = ring ? 255 : 0;
        }
    SetStretchBltMode(screen, COLORONCOLOR);
    // Taking 2 x 2 pixels from (1, 1) hits just the blue middle. A source offset wrong by one
    // would bring an 'r' into the mask.
    EXPECT_EQ(StretchDIBits(memory, 1, 1, 2, 2, 1, 1, 2, 2, rows.data(), dib.Info(), DIB_RGB_COLORS,
                            SRCCOPY),
              2);
    // A bitmap can be selected into one memory context at a time, so it is released here before
    // the checking context takes it.
    SelectObject(memory, old);
    const HDC check = CreateCompatibleDC(screen);
    SelectObject(check, frame);
    auto pixels = GetSurfaceOfDC(check);
    EXPECT_EQ(MaskOf(*pixels, kLegend), Picture(R"(
########
#bbwwww#
#bbwwww#
#wwwwww#
#wwwwww#
#wwwwww#
#wwwwww#
########
)"));
    // The frame is still selected into this context, so the context is deleted before the bitmap.
    DeleteDC(check);
    DeleteDC(memory);
    DeleteDC(screen);
    DeleteObject(frame);
}

TEST(StretchDibTests, BitBltCopiesWithRasterOperationsAndOntoItself) {
    Screen screen(4, 2);
    SetPixel(screen.dc, 0, 0, kRed);
    SetPixel(screen.dc, 1, 0, kGreen);
    SetPixel(screen.dc, 2, 0, kBlue);
    // Overlapping: shift the row right by one; each pixel moves, none is smeared.
    EXPECT_TRUE(BitBlt(screen.dc, 1, 0, 3, 1, screen.dc, 0, 0, SRCCOPY));
    // The row was red, green, blue, grey. Copying pixel by pixel from the left in place would have
    // spread the red over the whole row.
    EXPECT_EQ(screen.Mask(), "rrgb\n....\n");

    // XOR twice restores; a memory context is a source like any other.
    const HDC memory = CreateCompatibleDC(screen.dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 4, 2);
    SelectObject(memory, bitmap);
    // White is all ones, so XOR with it inverts: red (255, 0, 0) becomes (0, 255, 255), and the
    // second pass turns it back.
    PatBlt(memory, 0, 0, 4, 2, WHITENESS);
    const PixelSurface before = *screen.surface;
    EXPECT_TRUE(BitBlt(screen.dc, 0, 0, 4, 2, memory, 0, 0, SRCINVERT));
    EXPECT_EQ(screen.surface->Pixel(0, 0), RGB(0, 255, 255));
    EXPECT_TRUE(BitBlt(screen.dc, 0, 0, 4, 2, memory, 0, 0, SRCINVERT));
    // 24 bytes are the whole surface: 4 x 2 pixels of 3 bytes.
    EXPECT_EQ(std::memcmp(screen.surface->Data(), before.Data(), 24), 0);
    EXPECT_TRUE(BitBlt(screen.dc, 0, 1, 2, 1, nullptr, 0, 0, BLACKNESS));  // no source needed
    EXPECT_EQ(screen.surface->Pixel(1, 1), kBlack);
    // Unlike BLACKNESS this operation reads the source, so a null source context makes it fail.
    EXPECT_FALSE(BitBlt(screen.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));

    // Monochrome to colour takes the destination's text (0) and background (1) colours; colour
    // to monochrome is white where the source has its background colour.
    const HDC monoDc = CreateCompatibleDC(nullptr);
    // CreateBitmap rows are padded to 2 bytes, not 4 as in a DIB. 0x40 gives 0 for the first pixel
    // and 1 for the second.
    const BYTE bits[2] = {0x40, 0};
    const HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
    SelectObject(monoDc, mono);
    SetTextColor(screen.dc, kBlue);
    SetBkColor(screen.dc, kGreen);
    BitBlt(screen.dc, 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.surface->Pixel(0, 0), kBlue);
    EXPECT_EQ(screen.surface->Pixel(1, 0), kGreen);
    // The first screen pixel is blue and the second green. With blue as the source's background
    // the first becomes white and the second black, the reverse of what the monochrome bitmap held
    // before.
    SetBkColor(screen.dc, kBlue);
    BitBlt(monoDc, 0, 0, 2, 1, screen.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), kBlack);

    DeleteDC(monoDc);
    DeleteDC(memory);
    DeleteObject(mono);
    DeleteObject(bitmap);
}

TEST(StretchDibTests, StretchBltSamplesThePixelUnderEachCentre) {
    Screen source(4, 1);
    const COLORREF row[4] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x)
        SetPixel(source.dc, x, 0, row[x]);
    Screen half(2, 1);
    SetStretchBltMode(half.dc, COLORONCOLOR);
    // Two source pixels fall to each target pixel. The centres 0.5 and 1.5 scale to 1.0 and 3.0,
    // so pixels 1 (green) and 3 (white) are taken.
    EXPECT_TRUE(StretchBlt(half.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(half.Mask(), "gw\n");
    Screen backwards(4, 1);
    // A negative extent covers the pixels before its start: [x + width, x).
    EXPECT_TRUE(StretchBlt(backwards.dc, 0, 0, 4, 1, source.dc, 4, 0, -4, 1, SRCCOPY));
    EXPECT_EQ(backwards.Mask(), "wbgr\n");
}

TEST(StretchDibTests, BitmapsGoToAndFromDibRows) {
    const HDC screen = CreateSurfaceDC(PixelSurface::Make(1, 1));
    DibHeader dib = HeaderOf(2, 2, 24);
    const std::vector<BYTE> rows = Rows24(false);
    // CBM_INIT asks for the new bitmap to be filled from the rows given; without it they would not
    // be used.
    const HBITMAP bitmap =
        CreateDIBitmap(screen, &dib.header, CBM_INIT, rows.data(), dib.Info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);

    // A bit count of 0 together with null pixels asks for the bitmap's description alone. The
    // header is filled in and the result is 1, not a number of rows.
    DibHeader query = HeaderOf(0, 0, 0);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&query),
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(query.header.biWidth, 2);
    EXPECT_EQ(query.header.biHeight, 2);
    EXPECT_EQ(query.header.biBitCount, 24);
    EXPECT_EQ(query.header.biSizeImage, 16u);

    // Uses the header filled in by the query, so the order of the two calls matters. The filler
    // makes skipped bytes visible: the padding has to come back as 0 too, since whole rows are
    // compared.
    std::vector<BYTE> back(16, 0xEE);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, back.data(), reinterpret_cast<BITMAPINFO*>(&query),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(back, rows);

    // One scan line from the bottom: the bitmap's lower row.
    DibHeader line = HeaderOf(2, 1, 24);
    const BYTE black[8] = {};
    // Done while no context holds the bitmap, as the GDI rules ask. Just the lower row may turn
    // black; the upper one must keep its red.
    EXPECT_EQ(SetDIBits(screen, bitmap, 0, 1, black, line.Info(), DIB_RGB_COLORS), 1);
    const HDC memory = CreateCompatibleDC(screen);
    SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 1), kBlack);
    EXPECT_EQ(GetPixel(memory, 0, 0), kRed);
    DeleteDC(memory);

    DibHeader bad = HeaderOf(2, 2, 24);
    bad.header.biBitCount = 5;
    EXPECT_EQ(CreateDIBitmap(screen, &bad.header, CBM_INIT, rows.data(),
                             reinterpret_cast<BITMAPINFO*>(&bad), DIB_RGB_COLORS),
              nullptr);
    DeleteObject(bitmap);
    DeleteDC(screen);
}

TEST(StretchDibTests, DibSectionRowsAreSharedWithTheContextsThatDrawOnThem) {
    for (LONG height : {2, -2}) {
        DibHeader dib = HeaderOf(3, height, 24);
        // Receives the address of the section's own pixels. They belong to the section, so the
        // pointer is good only until the bitmap is deleted.
        void* bits = nullptr;
        const HBITMAP section =
            CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(section, nullptr);
        ASSERT_NE(bits, nullptr);
        auto* rows = static_cast<BYTE*>(bits);
        const bool topDown = height < 0;
        // The first stored row is the bottom one of a bottom-up DIB.
        rows[0] = 255;  // blue of the first pixel of the first stored row
        const HDC memory = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(memory, section);
        // Reading pure blue also relies on new section memory being zero, since just the blue byte
        // was written.
        EXPECT_EQ(GetPixel(memory, 0, topDown ? 0 : 1), kBlue) << height;
        // The other direction: draw through the context, read through the pointer. Three pixels
        // take 9 bytes, padded to 12, so the red byte of pixel 2 in the second stored row is 12 +
        // 6 + 2 = 20.
        SetPixel(memory, 2, topDown ? 1 : 0, kRed);
        EXPECT_EQ(rows[12 + 2 * 3 + 2], 255) << height;  // second stored row, 12 bytes each

        DIBSECTION description{};
        // The size passed in decides what is described: the full DIBSECTION here, just the leading
        // BITMAP below. The height keeps its sign, so row order can be learnt from it.
        EXPECT_EQ(GetObject(section, sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.dsBm.bmBits, bits);
        EXPECT_EQ(description.dsBm.bmWidthBytes, 12);
        EXPECT_EQ(description.dsBmih.biHeight, height);
        BITMAP plain{};
        EXPECT_EQ(GetObject(section, sizeof plain, &plain), static_cast<int>(sizeof plain));
        EXPECT_EQ(plain.bmBits, bits);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(section);
    }
    DibHeader paletted = HeaderOf(3, 2, 8);
    // Starts out non-null so that the check at the end shows the failed call cleared it.
    void* bits = &paletted;
    EXPECT_EQ(CreateDIBSection(nullptr, paletted.Info(), DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
    EXPECT_EQ(bits, nullptr);
}

}  // namespace
