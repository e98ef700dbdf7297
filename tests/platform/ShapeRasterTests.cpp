// Lines and shapes compared with masks drawn by hand: which pixels a call sets (the last pixel
// of a line, the right and bottom edges of boxes left out), fill rules, clipping far outside,
// and that every figure drawn twice in XOR mode leaves the surface as it was.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelMask.h"

namespace {

using test_support::MaskOf;
using test_support::Picture;

// The three colours must differ, since the mask turns each into one character. Ink matches the
// black pen a new context starts with, so the canvas selects no pen; its starting brush is white
// like the paper, so a coloured brush is needed to make filled pixels visible.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(0, 128, 255);

// A white surface with a black pen and a blue brush selected.
class Canvas {
public:
    // The surface has to exist before the context, which is created on it and draws straight into
    // it. Tests then read the pixels back through the surface without asking the context.
    Canvas(LONG width, LONG height) : surface_(PixelSurface::Make(width, height, kPaper)) {
        dc_ = CreateSurfaceDC(surface_);
        brush_ = CreateSolidBrush(kFill);
        SelectObject(dc_, brush_);
    }
    ~Canvas() {
        // The context goes first: GDI does not delete a brush that is still selected into a live
        // context.
        DeleteDC(dc_);
        DeleteObject(brush_);
    }
    HDC dc() const { return dc_; }
    PixelSurface& surface() { return *surface_; }
    std::string Mask() const {
        return MaskOf(*surface_, {{kPaper, '.'}, {kInk, '#'}, {kFill, 'o'}});
    }

private:
    std::shared_ptr<PixelSurface> surface_;
    HDC dc_ = nullptr;
    HBRUSH brush_ = nullptr;
};

TEST(ShapeRasterTests, LineLeavesOutItsLastPixel) {
    // Traced by hand: x runs from 0 to 4 and y is 2x/5 rounded, giving 0, 0.4, 0.8, 1.2 and 1.6,
    // so rows 0, 0, 1, 1, 2. The end point (5, 2) stays paper.
    Canvas canvas(7, 4);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), 5, 2));
    EXPECT_EQ(canvas.Mask(), Picture(R"(
##.....
..##...
....#..
.......
)"));
    POINT at{};
    // Although (5, 2) was not painted it becomes the current position, so a following line starts
    // there and sets that pixel.
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 2);

    // Steep and backwards lines step along y; a line to where it starts draws nothing.
    Canvas steep(4, 5);
    // With 4 rows against 2 columns there is one pixel per row. Going up from y = 4, x is 3, 2.5,
    // 2, 1.5, and the halves fall towards the end point: 3, 2, 2, 1.
    MoveToEx(steep.dc(), 3, 4, nullptr);
    LineTo(steep.dc(), 1, 0);
    // The previous call left the position at (1, 0), so this line has no length. If it set a
    // pixel, the top row of the mask would show it.
    LineTo(steep.dc(), 1, 0);
    EXPECT_EQ(steep.Mask(), Picture(R"(
....
.#..
..#.
..#.
...#
)"));
}

TEST(ShapeRasterTests, RectangleOutlinesAndFillsWithoutItsRightAndBottomEdges) {
    Canvas canvas(7, 6);
    // Sorted, the corners are (1, 1) and (6, 5), so columns 1 to 5 and rows 1 to 4 are covered.
    // The one-pixel outline lies inside that area and leaves 3 x 2 pixels for the brush.
    EXPECT_TRUE(Rectangle(canvas.dc(), 6, 5, 1, 1));  // corners in any order
    EXPECT_EQ(canvas.Mask(), Picture(R"(
.......
.#####.
.#ooo#.
.#ooo#.
.#####.
.......
)"));

    // With the null pen the filled part is one pixel smaller each way.
    Canvas bare(7, 6);
    SelectObject(bare.dc(), GetStockObject(NULL_PEN));
    // The same box now covers columns 1 to 4 and rows 1 to 3, which is 4 x 3 pixels instead of 5 x
    // 4.
    Rectangle(bare.dc(), 1, 1, 6, 5);
    EXPECT_EQ(bare.Mask(), Picture(R"(
.......
.oooo..
.oooo..
.oooo..
.......
.......
)"));
}

TEST(ShapeRasterTests, EllipseKeepsInsideItsBox) {
    Canvas canvas(6, 6);
    // The centre is (3, 3) and the radius 3. The centre of pixel (0, 0) is 2.5 away on both axes,
    // about 3.54 in all, so the corner is left out; pixel (1, 0) is 1.5 and 2.5 away, about 2.92,
    // and belongs to the outline.
    EXPECT_TRUE(Ellipse(canvas.dc(), 0, 0, 6, 6));
    EXPECT_EQ(canvas.Mask(), Picture(R"(
.####.
#oooo#
#oooo#
#oooo#
#oooo#
.####.
)"));
}

TEST(ShapeRasterTests, PolygonFillsPixelCentresInsideAndOutlinesItsClosedPath) {
    const POINT triangle[] = {{0, 0}, {6, 0}, {0, 6}};
    Canvas bare(7, 7);
    SelectObject(bare.dc(), GetStockObject(NULL_PEN));
    // The slanted side is x + y = 6. In row 0 the pixel centre (4.5, 0.5) sums to 5 and is filled,
    // while (5.5, 0.5) sums to exactly 6 and is not. Row 5 has no centre below 6, so it stays
    // empty.
    EXPECT_TRUE(Polygon(bare.dc(), triangle, 3));
    EXPECT_EQ(bare.Mask(), Picture(R"(
ooooo..
oooo...
ooo....
oo.....
o......
.......
.......
)"));

    Canvas outlined(7, 7);
    // The side from (0, 6) back to (0, 0) is drawn though the array does not repeat its first
    // point, and all three corners are set. Pixel (4, 1) stays paper: its centre lies on the
    // slanted side, so the fill skips it, and the outline passes through (5, 1).
    Polygon(outlined.dc(), triangle, 3);
    EXPECT_EQ(outlined.Mask(), Picture(R"(
#######
#ooo.#.
#oo.#..
#o.#...
#.#....
##.....
#......
)"));
    // A single point encloses nothing, and the call reports failure.
    EXPECT_FALSE(Polygon(outlined.dc(), triangle, 1));
}

// The outer ring covers 8 x 8 = 64 pixels and the inner one 4 x 4 = 16. A hole therefore gives 48
// and a solid square 64, and the count alone tells the two apart.
TEST(ShapeRasterTests, FillModesDecideNestedAndReversedRings) {
    struct Case {
        int mode;
        bool innerReversed;
        int filled;
    };
    const Case cases[] = {
        {ALTERNATE, false, 48},
        {ALTERNATE, true, 48},
        {WINDING, false, 64},  // same direction: winding 2 inside
        {WINDING, true, 48},   // opposite direction: winding 0 inside
    };
    for (const Case& c : cases) {
        Canvas canvas(10, 10);
        SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
        // Alternate filling looks at whether the number of crossings is odd, so direction cannot
        // matter to it; winding adds or subtracts one per ring by direction, so it can.
        SetPolyFillMode(canvas.dc(), c.mode);
        std::vector<POINT> points = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        if (c.innerReversed)
            points.insert(points.end(), {{2, 2}, {2, 6}, {6, 6}, {6, 2}});
        else
            points.insert(points.end(), {{2, 2}, {6, 2}, {6, 6}, {2, 6}});
        // The points form one flat array, and these counts split it: the first four are the outer
        // ring, the next four the inner one.
        const INT counts[] = {4, 4};
        ASSERT_TRUE(PolyPolygon(canvas.dc(), points.data(), counts, 2));
        const std::string mask = canvas.Mask();
        EXPECT_EQ(std::count(mask.begin(), mask.end(), 'o'), c.filled)
            << c.mode << " " << c.innerReversed;
    }
}

TEST(ShapeRasterTests, PolylineSetsSharedAndCrossingPixelsOnce) {
    // XOR with a white pen on black: a pixel set twice would be black again.
    auto surface = PixelSurface::Make(6, 6, RGB(0, 0, 0));
    const HDC dc = CreateSurfaceDC(surface);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SetROP2(dc, R2_XORPEN);
    const POINT path[] = {{0, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 0}};  // crosses itself at (2, 2)
    // The corners (5, 2), (5, 5) and (2, 5) each belong to two segments and (2, 2) to two crossing
    // ones, yet all must end white. The final point (2, 0) is left out, as with a single line.
    EXPECT_TRUE(Polyline(dc, path, 5));
    EXPECT_EQ(MaskOf(*surface, {{RGB(0, 0, 0), '.'}, {RGB(255, 255, 255), '#'}}), Picture(R"(
......
..#...
######
..#..#
..#..#
..####
)"));
    DeleteDC(dc);
}

TEST(ShapeRasterTests, FiguresFarOutsideAreClippedAndHugeOnesFail) {
    Canvas canvas(10, 10);
    MoveToEx(canvas.dc(), -100000000, 5, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), 100000000, 5));
    // The surface sits at the centre of this huge ellipse, so the whole of it is interior and even
    // its opposite corners take the brush colour. A span of 200,000,000 is therefore still
    // accepted.
    EXPECT_TRUE(Ellipse(canvas.dc(), -100000000, -100000000, 100000000, 100000000));
    EXPECT_EQ(canvas.surface().Pixel(0, 0), kFill);
    EXPECT_EQ(canvas.surface().Pixel(9, 9), kFill);

    Canvas untouched(10, 10);
    MoveToEx(untouched.dc(), INT_MIN, INT_MIN, nullptr);
    // From INT_MIN to INT_MAX the distance is 4,294,967,295, which a signed 32-bit value cannot
    // hold. The call must report failure instead of drawing from a wrapped difference.
    EXPECT_FALSE(LineTo(untouched.dc(), INT_MAX, INT_MAX));
    EXPECT_FALSE(Rectangle(untouched.dc(), INT_MIN, 0, INT_MAX, 5));
    // This extent does fit in 32 bits and is refused all the same, so the accepted range ends
    // somewhere below INT_MAX.
    EXPECT_FALSE(Ellipse(untouched.dc(), 0, 0, INT_MAX, INT_MAX));
    const POINT far[] = {{0, 0}, {INT_MAX, 3}, {3, INT_MIN}};
    EXPECT_FALSE(Polygon(untouched.dc(), far, 3));
    EXPECT_FALSE(PatBlt(untouched.dc(), 0, 0, INT_MAX, 1, PATCOPY));
    // The expected text is ten rows of ten dots: none of the refused calls may have painted part
    // of its figure before failing.
    EXPECT_EQ(
        untouched.Mask(), std::string(10, '.') + "\n" + [] {
            std::string rest;
            for (int i = 0; i < 9; ++i)
                rest += std::string(10, '.') + "\n";
            return rest;
        }());
    // A shape in range but wholly outside the surface draws nothing and succeeds.
    EXPECT_TRUE(Rectangle(untouched.dc(), 1000, 1000, 2000, 2000));
}

TEST(ShapeRasterTests, EveryFigureDrawnTwiceInXorLeavesNoTrace) {
    // The star crosses itself, so pixels shared by its sides would show up if they were set twice.
    const POINT star[] = {{10, 1}, {14, 18}, {1, 7}, {19, 7}, {5, 18}};
    const std::vector<std::function<void(HDC)>> figures = {
        [](HDC dc) {
            // The start is set on each run, because the line moves the current position; without
            // this the second pass would draw from (18, 13) and not cancel the first.
            MoveToEx(dc, 1, 1, nullptr);
            LineTo(dc, 18, 13);
        },
        [&](HDC dc) { Polyline(dc, star, 5); },
        [&](HDC dc) { Polygon(dc, star, 5); },
        [](HDC dc) { Rectangle(dc, 2, 3, 17, 15); },
        [](HDC dc) { Ellipse(dc, 1, 2, 19, 17); },
        [](HDC dc) { Ellipse(dc, -5, -5, 9, 30); },
    };
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_INSIDEFRAME};
    const int widths[] = {1, 4};
    const int brushes[] = {NULL_BRUSH, WHITE_BRUSH};
    for (int style : styles)
        for (int width : widths)
            for (int brush : brushes)
                for (size_t figure = 0; figure < figures.size(); ++figure) {
                    // Every pixel gets its own colour (19 * 12 = 228 still fits a byte), so a
                    // pixel restored to a neighbour's value or to a constant would be noticed.
                    auto surface = PixelSurface::Make(20, 20);
                    for (LONG y = 0; y < 20; ++y)
                        for (LONG x = 0; x < 20; ++x)
                            surface->SetPixel(
                                x, y,
                                RGB(static_cast<BYTE>(x * 12), static_cast<BYTE>(y * 12), 77));
                    const PixelSurface before = *surface;
                    const HDC dc = CreateSurfaceDC(surface);
                    const HPEN pen = CreatePen(style, width, RGB(255, 255, 255));
                    SelectObject(dc, pen);
                    SelectObject(dc, GetStockObject(brush));
                    // Broken pens paint their gaps in the background colour while the background
                    // mode is opaque, as it is by default. A colour unlike the pen's makes the
                    // gaps take part in the XOR too.
                    SetBkColor(dc, RGB(200, 10, 10));
                    SetROP2(dc, R2_XORPEN);
                    figures[figure](dc);
                    // First make sure the figure changed something, or a call that draws nothing
                    // would pass the comparison below. The 1200 bytes are 20 rows of 60, three
                    // bytes a pixel.
                    EXPECT_NE(std::vector<BYTE>(surface->Data(), surface->Data() + 1200),
                              std::vector<BYTE>(before.Data(), before.Data() + 1200));
                    figures[figure](dc);
                    EXPECT_EQ(std::vector<BYTE>(surface->Data(), surface->Data() + 1200),
                              std::vector<BYTE>(before.Data(), before.Data() + 1200))
                        << "style " << style << " width " << width << " brush " << brush
                        << " figure " << figure;
                    // The pen is still selected, so the context has to go before it.
                    DeleteDC(dc);
                    DeleteObject(pen);
                }
}

}  // namespace
