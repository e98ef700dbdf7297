// Pens and brushes by their pixels: the dash patterns and how they run on across a polyline's
// vertices, gaps in opaque and transparent mode, wide pens, hatches and pattern brushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelMask.h"

namespace {

using test_support::MaskOf;
using test_support::Picture;

// Draws with pens and brushes on small in-memory surfaces and compares the pixels, turned into
// text by MaskOf, with expected pictures. Surfaces start out grey, so grey in a result means a
// pixel nothing painted; black is the pen, hatch or text colour and red the background colour.
// Contexts are deleted before the pens and brushes used with them.
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Returns one 30-pixel line as text. LineTo leaves out its end point, so a line to x = 30 covers
// columns 0 to 29, the whole row.
std::string RowOfStyle(UINT style, int mode) {
    auto surface = PixelSurface::Make(30, 1, kGrey);
    const HDC dc = CreateSurfaceDC(surface);
    const HPEN pen = CreatePen(static_cast<int>(style), 1, kBlack);
    SelectObject(dc, pen);
    SetBkColor(dc, kRed);
    SetBkMode(dc, mode);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 30, 0);
    DeleteDC(dc);
    DeleteObject(pen);
    std::string mask = MaskOf(*surface, {{kGrey, '.'}, {kBlack, '#'}, {kRed, 'r'}});
    // MaskOf ends each row with a newline, which the one-row expectations do not carry.
    mask.pop_back();
    return mask;
}

TEST(PenBrushTests, StyledPensDrawTheirDashesAndFillGapsOnlyWhenOpaque) {
    struct Case {
        UINT style;
        const char* transparent;
    };
    // Apart from PS_DOT, which repeats every 6 pixels, the broken patterns repeat every 24:
    // PS_DASH is 18 on and 6 off, PS_DASHDOT is 9, 6, 3, 6, and PS_DASHDOTDOT is 9 on followed by
    // 3, 3, 3, 3, 3. Columns 24 to 29 therefore show the start of the next repeat.
    const Case cases[] = {
        {PS_SOLID, "##############################"},
        {PS_DASH, "##################......######"},
        {PS_DOT, "###...###...###...###...###..."},
        {PS_DASHDOT, "#########......###......######"},
        {PS_DASHDOTDOT, "#########...###...###...######"},
        {PS_NULL, ".............................."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowOfStyle(c.style, TRANSPARENT), c.transparent) << c.style;
        std::string opaque = c.transparent;
        // A null pen has no line and so no gaps to fill; its row stays grey in opaque mode too.
        if (c.style != PS_NULL)
            for (char& pixel : opaque)
                pixel = pixel == '.' ? 'r' : pixel;
        EXPECT_EQ(RowOfStyle(c.style, OPAQUE), opaque) << c.style;
    }
}

TEST(PenBrushTests, DashesRunOnAcrossPolylineVertices) {
    auto surface = PixelSurface::Make(5, 6, kGrey);
    const HDC dc = CreateSurfaceDC(surface);
    const HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    SelectObject(dc, pen);
    SetBkMode(dc, TRANSPARENT);
    // Counted along the path, pixels 0 to 2 are on, 3 to 5 off and 6 to 8 on. The corner (4, 0) is
    // pixel 4, so it falls in the gap and the next dash starts at (4, 2). A pattern begun afresh
    // at the corner would paint (4, 0).
    const POINT path[] = {{0, 0}, {4, 0}, {4, 5}};
    Polyline(dc, path, 3);
    EXPECT_EQ(MaskOf(*surface, {{kGrey, '.'}, {kBlack, '#'}}), Picture(R"(
###..
.....
....#
....#
....#
.....
)"));
    DeleteDC(dc);
    DeleteObject(pen);
}

TEST(PenBrushTests, WidePensAreAsWideAsAskedWithRoundEnds) {
    auto surface = PixelSurface::Make(11, 8, kGrey);
    const HDC dc = CreateSurfaceDC(surface);
    const HPEN pen = CreatePen(PS_DASH, 3, kBlack);  // wide: drawn solid
    SelectObject(dc, pen);
    MoveToEx(dc, 2, 5, nullptr);
    // A width of 3 reaches one pixel to each side, giving rows 4 to 6 around y = 5, and the ends
    // stretch the line from columns 2 to 8 out to 1 to 9.
    LineTo(dc, 8, 5);
    EXPECT_EQ(MaskOf(*surface, {{kGrey, '.'}, {kBlack, '#'}}), Picture(R"(
...........
...........
...........
...........
.#########.
.#########.
.#########.
...........
)"));
    DeleteDC(dc);
    DeleteObject(pen);

    // Even widths lie on pixel corners: two rows for a width of 2.
    auto even = PixelSurface::Make(6, 4, kGrey);
    const HDC evenDc = CreateSurfaceDC(even);
    const HPEN two = CreatePen(PS_SOLID, 2, kBlack);
    SelectObject(evenDc, two);
    MoveToEx(evenDc, 1, 2, nullptr);
    // Half the width is 1, so the line spans y from 1 to 3, which is pixel rows 1 and 2, and with
    // its ends x from 0 to 5, which is columns 0 to 4.
    LineTo(evenDc, 4, 2);
    EXPECT_EQ(MaskOf(*even, {{kGrey, '.'}, {kBlack, '#'}}), Picture(R"(
......
#####.
#####.
......
)"));
    DeleteDC(evenDc);
    DeleteObject(two);

    LOGBRUSH solid{BS_SOLID, kBlack, 0};
    EXPECT_NE(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &solid, 0, nullptr),
              nullptr);
    // A cosmetic pen wider than 1 is refused, and so is the hatched brush below, even for a
    // geometric pen.
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &solid, 0, nullptr), nullptr);
    LOGBRUSH hatched{BS_HATCHED, kBlack, HS_CROSS};
    EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 2, &hatched, 0, nullptr), nullptr);
}

TEST(PenBrushTests, HatchesRepeatEveryEightPixelsFromTheBrushOrigin) {
    struct Case {
        int hatch;
        const char* rows[8];
    };
    const Case cases[] = {
        {HS_HORIZONTAL,
         {"########", "........", "........", "........", "........", "........", "........",
          "........"}},
        {HS_VERTICAL,
         {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
          "#......."}},
        {HS_FDIAGONAL,
         {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
          ".......#"}},
        {HS_BDIAGONAL,
         {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
          "#......."}},
        {HS_CROSS,
         {"########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
          "#......."}},
        {HS_DIAGCROSS,
         {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
          "#......#"}},
    };
    for (const Case& c : cases) {
        auto surface = PixelSurface::Make(8, 8, kGrey);
        const HDC dc = CreateSurfaceDC(surface);
        const HBRUSH brush = CreateHatchBrush(c.hatch, kBlack);
        SetBkMode(dc, TRANSPARENT);
        const RECT all{0, 0, 8, 8};
        FillRect(dc, &all, brush);
        std::string expected;
        for (const char* row : c.rows)
            expected += std::string(row) + "\n";
        EXPECT_EQ(MaskOf(*surface, {{kGrey, '.'}, {kBlack, '#'}}), expected) << c.hatch;

        // Opaque: the background colour between the lines; a moved origin moves the hatch.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
        // Shifting the origin right by one puts tile column 0 at surface column 1, so surface
        // pixel (1, 1) shows tile pixel (0, 1).
        SetBrushOrgEx(dc, 1, 0, nullptr);
        FillRect(dc, &all, brush);
        // Each expected row is 8 pixels and a newline, so index 1 * 9 + 0 is row 1, column 0.
        EXPECT_EQ(surface->Pixel(1, 1) == kBlack, expected[1 * 9 + 0] == '#') << c.hatch;
        EXPECT_NE(surface->Pixel(3, 5), kGrey);
        DeleteDC(dc);
        DeleteObject(brush);
    }
}

TEST(PenBrushTests, PatternBrushesTileTheirBitmapAndColourMonochromeOnesByTheContext) {
    // An 8 x 8 monochrome checker of 2 x 2 squares; rows are word-aligned bytes.
    BYTE bits[16] = {};
    // 0xCC is 11001100 and 0x33 is 00110011, swapped every two rows. Only the first byte of each
    // two-byte row holds pixels; the second is padding.
    for (int y = 0; y < 8; ++y)
        bits[y * 2] = (y / 2) % 2 == 0 ? 0xCC : 0x33;
    const HBITMAP checker = CreateBitmap(8, 8, 1, 1, bits);
    const HBRUSH brush = CreatePatternBrush(checker);
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(DeleteObject(checker));  // the brush keeps its own copy

    auto surface = PixelSurface::Make(10, 3, kGrey);
    const HDC dc = CreateSurfaceDC(surface);
    SetTextColor(dc, kBlack);  // 0 bits
    SetBkColor(dc, kRed);      // 1 bits
    const RECT all{0, 0, 10, 3};
    FillRect(dc, &all, brush);
    // The first row's bits 11001100 give rr##rr##, and columns 8 and 9 start the tile again with
    // rr.
    EXPECT_EQ(MaskOf(*surface, {{kBlack, '#'}, {kRed, 'r'}}), Picture(R"(
rr##rr##rr
rr##rr##rr
##rr##rr##
)"));
    EXPECT_EQ(CreatePatternBrush(checker), nullptr);  // deleted
    DeleteDC(dc);
    DeleteObject(brush);
}

}  // namespace
