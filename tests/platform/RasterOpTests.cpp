// The sixteen binary raster operations against their truth tables, the calls that ignore them
// (FillRect, FrameRect) or bring their own (InvertRect, PatBlt).
#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"
#include "tests/support/PixelMask.h"

namespace {

// Draws lines and rectangles under different raster operations and compares the resulting pixels
// with values worked out from bit formulas. The operation set by SetROP2 belongs to the context
// and governs pen drawing, while the rectangle calls are shown to go their own way under the same
// setting. Each expectation builds on the pixels left by the calls before it, so the order of
// drawing matters wherever a surface is drawn on more than once.
TEST(RasterOpTests, EveryBinaryOperationCombinesPenAndScreenBitwise) {
    struct Case {
        int rop;
        unsigned (*expected)(unsigned pen, unsigned screen);
    };
    const Case cases[] = {
        {R2_BLACK, [](unsigned, unsigned) { return 0u; }},
        {R2_NOTMERGEPEN, [](unsigned p, unsigned d) { return ~(p | d); }},
        {R2_MASKNOTPEN, [](unsigned p, unsigned d) { return ~p & d; }},
        {R2_NOTCOPYPEN, [](unsigned p, unsigned) { return ~p; }},
        {R2_MASKPENNOT, [](unsigned p, unsigned d) { return p & ~d; }},
        {R2_NOT, [](unsigned, unsigned d) { return ~d; }},
        {R2_XORPEN, [](unsigned p, unsigned d) { return p ^ d; }},
        {R2_NOTMASKPEN, [](unsigned p, unsigned d) { return ~(p & d); }},
        {R2_MASKPEN, [](unsigned p, unsigned d) { return p & d; }},
        {R2_NOTXORPEN, [](unsigned p, unsigned d) { return ~(p ^ d); }},
        {R2_NOP, [](unsigned, unsigned d) { return d; }},
        {R2_MERGENOTPEN, [](unsigned p, unsigned d) { return ~p | d; }},
        {R2_COPYPEN, [](unsigned p, unsigned) { return p; }},
        {R2_MERGEPENNOT, [](unsigned p, unsigned d) { return p | ~d; }},
        {R2_MERGEPEN, [](unsigned p, unsigned d) { return p | d; }},
        {R2_WHITE, [](unsigned, unsigned) { return ~0u; }},
    };
    // The red bytes 0xF0 and 0xAA alone contain all four pairings of a pen bit with a screen bit,
    // so no two of the sixteen operations can give the same result.
    const COLORREF pen = RGB(0xF0, 0xCC, 0x5A);
    const COLORREF screen = RGB(0xAA, 0x0F, 0x3C);
    for (const Case& c : cases) {
        auto surface = PixelSurface::Make(2, 1, screen);
        const HDC dc = CreateSurfaceDC(surface);
        const HPEN drawn = CreatePen(PS_SOLID, 1, pen);
        SelectObject(dc, drawn);
        SetROP2(dc, c.rop);
        MoveToEx(dc, 0, 0, nullptr);
        // The end point is left out, so only pixel 0 is drawn and pixel 1 must keep the screen
        // colour.
        LineTo(dc, 1, 0);
        // Formulas with ~ also set the top byte, which is no part of the colour; the mask removes
        // it before comparing.
        const COLORREF expected = c.expected(pen, screen) & 0x00FFFFFFu;
        EXPECT_EQ(surface->Pixel(0, 0), expected) << "rop " << c.rop;
        EXPECT_EQ(surface->Pixel(1, 0), screen) << "rop " << c.rop;
        DeleteDC(dc);
        DeleteObject(drawn);
    }
}

// No pen is selected, so the context's initial black pen draws. With a pen of 0, ~(0 ^ d) is ~d,
// turning 12 into 243, and a second pass turns 243 back into 12.
TEST(RasterOpTests, NotXorTwiceRestoresAndTurnsBlackPenIntoInversion) {
    auto surface = PixelSurface::Make(4, 1, RGB(12, 200, 99));
    const HDC dc = CreateSurfaceDC(surface);
    SetROP2(dc, R2_NOTXORPEN);  // with the black pen: the inverse of the screen
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 4, 0);
    EXPECT_EQ(surface->Pixel(2, 0), RGB(255 - 12, 255 - 200, 255 - 99));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 4, 0);
    EXPECT_EQ(surface->Pixel(2, 0), RGB(12, 200, 99));
    DeleteDC(dc);
}

TEST(RasterOpTests, RectangleCallsKeepTheirOwnOperations) {
    auto surface = PixelSurface::Make(5, 4, RGB(255, 255, 255));
    const HDC dc = CreateSurfaceDC(surface);
    // R2_NOP leaves the screen as it is, so a call that obeyed it would paint nothing and be
    // noticed.
    SetROP2(dc, R2_NOP);
    const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    const RECT all{0, 0, 5, 4};
    EXPECT_NE(FillRect(dc, &all, brush), 0);  // paints whatever SetROP2 says
    const RECT inner{1, 1, 4, 3};
    // Right and bottom edges are excluded, so columns 1 to 3 of rows 1 and 2 turn from blue to
    // yellow.
    EXPECT_TRUE(InvertRect(dc, &inner));
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_NE(FrameRect(dc, &all, black), 0);
    EXPECT_EQ(test_support::MaskOf(
                  *surface, {{RGB(0, 0, 255), 'b'}, {RGB(255, 255, 0), 'y'}, {RGB(0, 0, 0), '#'}}),
              test_support::Picture(R"(
#####
#yyy#
#yyy#
#####
)"));
    EXPECT_EQ(FillRect(dc, &all, nullptr), 0);

    // PatBlt: the selected brush with a pattern operation; negative extents count backwards.
    SelectObject(dc, brush);
    // Going back 2 from x = 3 covers columns 1 and 2, and going back 1 from y = 2 covers row 1.
    EXPECT_TRUE(PatBlt(dc, 3, 2, -2, -1, PATINVERT));
    EXPECT_EQ(surface->Pixel(1, 1), RGB(255, 255, 255));  // yellow ^ blue
    EXPECT_EQ(surface->Pixel(2, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface->Pixel(3, 1), RGB(255, 255, 0));  // right edge left out
    EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 1, WHITENESS));
    EXPECT_EQ(surface->Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY));  // needs a source
    DeleteDC(dc);
    DeleteObject(brush);
}

}  // namespace
