// Window and viewport origins move what every drawing call is given, clip rectangles keep every
// call inside them, and both are part of a context's saved state.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Text.h"
#include "tests/support/PixelMask.h"

namespace {

using test_support::MaskOf;
using test_support::Picture;

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

std::string Mask(const PixelSurface& surface) {
    return MaskOf(surface, {{kPaper, '.'}, {kInk, '#'}});
}

TEST(ClipAndOriginTests, OriginsMoveLogicalCoordinates) {
    auto surface = PixelSurface::Make(6, 4, kPaper);
    const HDC dc = CreateSurfaceDC(surface);
    EXPECT_TRUE(SetViewportOrgEx(dc, 3, 1, nullptr));
    EXPECT_TRUE(SetWindowOrgEx(dc, 1, 0, nullptr));  // logical (1, 0) is device (3, 1)
    SetPixel(dc, 1, 0, kInk);
    MoveToEx(dc, 1, 2, nullptr);
    LineTo(dc, 4, 2);
    EXPECT_EQ(Mask(*surface), Picture(R"(
......
...#..
......
...###
)"));
    POINT points[1] = {{1, 2}};
    EXPECT_TRUE(LPtoDP(dc, points, 1));
    EXPECT_EQ(points[0].x, 3);
    EXPECT_EQ(points[0].y, 3);
    EXPECT_TRUE(DPtoLP(dc, points, 1));
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(GetPixel(dc, 1, 0), kInk);

    POINT previous{};
    EXPECT_TRUE(OffsetViewportOrgEx(dc, -3, -1, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_FALSE(SetViewportOrgEx(dc, INT_MAX, 0, nullptr));
    EXPECT_FALSE(OffsetWindowOrgEx(dc, INT_MAX, 0, nullptr));
    EXPECT_EQ(SetMapMode(dc, 2), 0);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    DeleteDC(dc);
}

TEST(ClipAndOriginTests, ClipRectanglesKeepEveryCallInside) {
    auto surface = PixelSurface::Make(6, 5, kPaper);
    const HDC dc = CreateSurfaceDC(surface);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(IntersectClipRect(dc, 1, 1, 5, 4), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(dc, 2, 0, 9, 9), SIMPLEREGION);  // narrows the clip further
    Rectangle(dc, 0, 0, 6, 5);
    EXPECT_EQ(Mask(*surface), Picture(R"(
......
..###.
..###.
..###.
......
)"));
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 4);

    // A saved state keeps the clip; a null region takes it away.
    const int saved = SaveDC(dc);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(SetPixel(dc, 0, 0, kInk), kInk);
    RestoreDC(dc, saved);
    EXPECT_EQ(SetPixel(dc, 0, 4, kInk), CLR_INVALID);

    // A region is in device coordinates, whatever the origins say.
    surface->Fill(kPaper);
    const HRGN region = CreateRectRgn(4, 3, 0, 2);  // corners in any order
    SetViewportOrgEx(dc, 1, 0, nullptr);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    EXPECT_TRUE(DeleteObject(region));  // the context keeps its own copy
    const RECT all{-5, -5, 10, 10};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Mask(*surface), Picture(R"(
......
......
####..
......
......
)"));
    // Text and copies are clipped as well.
    SetBkColor(dc, kInk);
    TextOutA(dc, -1, -3, "Wide", 4);
    PatBlt(dc, -1, 0, 6, 5, WHITENESS);
    EXPECT_EQ(Mask(*surface), Picture(R"(
......
......
......
......
......
)"));
    EXPECT_EQ(SelectClipRgn(dc, region), ERROR);  // deleted
    DeleteDC(dc);
}

}  // namespace
