// Device contexts over pixel surfaces and memory bitmaps: where their pixels land, what they
// select and give back, which objects may be deleted, saved states and device capabilities.
#include "platform/gdi/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PensBrushes.h"

namespace {

// Draws through one context over the whole surface and one over a part of it, and checks the
// results in the surface itself.
TEST(DeviceContextTests, SurfaceContextDrawsIntoItsAreaAndClipsToIt) {
    auto surface = PixelSurface::Make(20, 10, RGB(255, 255, 255));
    ASSERT_NE(surface, nullptr);
    // 20 pixels of 3 bytes make 60, already a multiple of 4, so this row has no padding.
    EXPECT_EQ(surface->Stride(), 60);

    const HDC whole = CreateSurfaceDC(surface);
    EXPECT_EQ(SetPixel(whole, 3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(surface->Pixel(3, 4), RGB(10, 20, 30));
    // Row 4 counted from the top, then 3 pixels of 3 bytes each: the pixel starts at byte 9 of its
    // row.
    const BYTE* pixel = surface->Row(4) + 3 * 3;
    EXPECT_EQ(pixel[0], 30);  // blue first
    EXPECT_EQ(pixel[2], 10);
    // Column 20 is one past the last, 19. Reads and writes outside both answer CLR_INVALID.
    EXPECT_EQ(GetPixel(whole, 20, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(whole, -1, 0, 0), CLR_INVALID);

    // A child-window area: its own (0, 0) is the area's corner and it cannot reach outside.
    const RECT area{5, 2, 9, 6};
    const HDC child = CreateSurfaceDC(surface, &area);
    // The rectangle's right and bottom edges are outside it, so this area is 9 - 5 = 4 pixels
    // wide. Its x = 4 is refused below although the surface does have a column 9.
    EXPECT_EQ(SetPixel(child, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(surface->Pixel(5, 2), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(child, 4, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(child, -1, 0, 0), CLR_INVALID);
    // The width reported is the area's, not the surface's 20.
    EXPECT_EQ(GetDeviceCaps(child, HORZRES), 4);
    EXPECT_EQ(GetDeviceCaps(whole, VERTRES), 10);

    EXPECT_TRUE(DeleteDC(child));
    EXPECT_TRUE(DeleteDC(whole));
    // A deleted context's handle is dead: deleting it again or drawing through it fails.
    EXPECT_FALSE(DeleteDC(whole));
    EXPECT_EQ(SetPixel(whole, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(CreateSurfaceDC(nullptr), nullptr);
}

// The context must ask its surface for the size at each use. Had it kept the size from its
// creation, pixel (6, 6) would stay out of reach after the resize.
TEST(DeviceContextTests, ContextFollowsItsSurfacesSize) {
    auto surface = PixelSurface::Make(4, 4);
    const HDC dc = CreateSurfaceDC(surface);
    EXPECT_EQ(GetPixel(dc, 6, 6), CLR_INVALID);
    ASSERT_TRUE(surface->Resize(8, 8, RGB(0, 0, 255)));
    EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0, 0, 255));
    // Resizing keeps the old pixels, black here, and gives the colour passed in to the new ones
    // alone.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 8);
    EXPECT_FALSE(surface->Resize(-1, 8));
    // 100000 * 100000 pixels at 3 bytes come to 30,000,000,000 bytes, far past a 32-bit size, and
    // are answered with null.
    EXPECT_EQ(PixelSurface::Make(100000, 100000), nullptr);
    DeleteDC(dc);
}

// Follows a pen, a brush and a font through selection, refused deletion, release and final
// deletion.
TEST(DeviceContextTests, SelectObjectGivesBackWhatItReplaces) {
    const HDC dc = CreateSurfaceDC(PixelSurface::Make(4, 4));
    const HPEN pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    const HFONT font =
        CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");

    // A new context starts with these stock objects selected, so they are what the first
    // selections give back.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);

    // Selected objects stay; once deselected they go, and their handles are dead.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    // Selecting another pen is what releases this one. The brush stays selected and goes later,
    // with the context.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(GetObjectType(pen), 0u);

    // Stock objects are never deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN)));
    // The call above answers TRUE for a stock object, yet the object must live on with its type.
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_PEN)), OBJ_PEN);
    EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
    // Index 9 is a gap in the numbering of stock objects.
    EXPECT_EQ(GetStockObject(9), nullptr);

    // A context freed lets go of what it held.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(nullptr));
}

// Covers which bitmaps a memory context may take: one at a time, and none that another context
// holds.
TEST(DeviceContextTests, MemoryContextStartsWithAMonochromePixelAndTakesOneBitmapAtATime) {
    const HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GetObjectType(memory), OBJ_MEMDC);
    BITMAP initial{};
    ASSERT_EQ(GetObject(GetCurrentObject(memory, OBJ_BITMAP), sizeof initial, &initial),
              static_cast<int>(sizeof initial));
    EXPECT_EQ(initial.bmWidth, 1);
    EXPECT_EQ(initial.bmBitsPixel, 1);

    // Compatible with a fresh memory context means monochrome, as on Windows.
    const HBITMAP mono = CreateCompatibleBitmap(memory, 8, 2);
    BITMAP description{};
    GetObject(mono, sizeof description, &description);
    EXPECT_EQ(description.bmBitsPixel, 1);
    // 8 pixels at one bit need 1 byte, and rows are rounded up to whole words, which gives 2.
    EXPECT_EQ(description.bmWidthBytes, 2);

    const HDC screen = CreateSurfaceDC(PixelSurface::Make(2, 2));
    const HBITMAP colour = CreateCompatibleBitmap(screen, 64, 64);
    GetObject(colour, sizeof description, &description);
    EXPECT_EQ(description.bmBitsPixel, 24);
    // 64 pixels of 3 bytes make 192, an even number, so no pad is added.
    EXPECT_EQ(description.bmWidthBytes, 192);
    EXPECT_EQ(SelectObject(screen, colour), nullptr);  // only memory contexts take bitmaps

    // Keeps the context's initial bitmap. Selecting it again later is the way to release the
    // coloured one.
    const HGDIOBJ first = SelectObject(memory, colour);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), colour);
    EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 64);
    EXPECT_EQ(SetPixel(memory, 63, 63, RGB(9, 8, 7)), RGB(9, 8, 7));
    const HDC other = CreateCompatibleDC(memory);
    EXPECT_EQ(SelectObject(other, colour), nullptr);  // already selected elsewhere
    EXPECT_FALSE(DeleteObject(colour));
    // With the initial bitmap back in place, the coloured one is free and the other context may
    // take it.
    EXPECT_EQ(SelectObject(memory, first), colour);
    EXPECT_NE(SelectObject(other, colour), nullptr);

    // The contexts go first because one still holds the coloured bitmap, and deleting a selected
    // bitmap is refused.
    DeleteDC(other);
    DeleteDC(memory);
    DeleteDC(screen);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_TRUE(DeleteObject(mono));
}

// Bits given to CreateBitmap must come back byte for byte, pads included, and must decode to the
// right pixels when the bitmap is selected.
TEST(DeviceContextTests, BitmapBitsRoundTripInTheirOwnLayout) {
    // 24-bit rows are word-aligned: 3 pixels take 10 bytes (9 and a pad).
    const BYTE colourBits[20] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0,
                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
    const HBITMAP colour = CreateBitmap(3, 2, 1, 24, colourBits);
    ASSERT_NE(colour, nullptr);
    BYTE back[20] = {};
    EXPECT_EQ(GetBitmapBits(colour, sizeof back, back), 20);
    EXPECT_EQ(std::memcmp(back, colourBits, sizeof back), 0);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(memory, colour);
    // Pixel (1, 0) is bytes 3 to 5 of the first row, 4, 5, 6, stored as blue, green, red: hence
    // RGB(6, 5, 4).
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(6, 5, 4));
    SelectObject(memory, old);

    // Monochrome: most significant bit first, set bits white.
    const BYTE monoBits[4] = {0xA0, 0x00, 0x40, 0x00};
    // Each row takes 2 bytes. 0xA0 is 1010 0000, so row 0 reads white, black, white; 0x40 is 0100
    // 0000, so pixel 1 of row 1 is white.
    const HBITMAP mono = CreateBitmap(3, 2, 1, 1, monoBits);
    SelectObject(memory, mono);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(255, 255, 255));
    BYTE monoBack[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(GetBitmapBits(mono, 3, monoBack), 3);  // never past the caller's count
    EXPECT_EQ(monoBack[0], 0xA0);
    // The fourth byte was filled with 0xFF beforehand; finding it unchanged shows that the copy
    // stopped after three.
    EXPECT_EQ(monoBack[3], 0xFF);
    SelectObject(memory, old);

    EXPECT_EQ(CreateBitmap(0, 4, 1, 24, nullptr), nullptr);
    // Two planes are refused here, and a depth of 7 bits below; the call before this one has no
    // width.
    EXPECT_EQ(CreateBitmap(4, 4, 2, 24, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    DeleteDC(memory);
    DeleteObject(colour);
    DeleteObject(mono);
}

// Saved states form a stack. Each change is made between two known saves, so the value found after
// a restore tells which state came back.
TEST(DeviceContextTests, RestoreDcReturnsToASavedState) {
    const HDC dc = CreateSurfaceDC(PixelSurface::Make(4, 4));
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetROP2(dc, R2_XORPEN);
    const int first = SaveDC(dc);
    // SaveDC answers the depth of the stack after saving, so the first save gives 1 and the next
    // one 2.
    EXPECT_EQ(first, 1);
    const HGDIOBJ before = SelectObject(dc, red);
    SetROP2(dc, R2_NOT);
    SetBkMode(dc, TRANSPARENT);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(1, 1, 1));

    // -1 takes the latest save. The text colour was changed after it and goes back to black;
    // R2_NOT was set before it and stays.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // A positive number names a level. This undoes the pen, the drawing mode and the background
    // mode changed since the first save.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);
    EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
    EXPECT_TRUE(DeleteObject(red));  // no longer selected
    DeleteDC(dc);
}

// A refused mode answers 0 and leaves the old mode in place; an accepted one answers the mode it
// replaces.
TEST(DeviceContextTests, ModesRejectUnknownValuesAndKeepTheirs) {
    const HDC dc = CreateSurfaceDC(PixelSurface::Make(1, 1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // Drawing modes run from R2_BLACK, 1, to R2_WHITE, 16, so 17 and 0 are the nearest values
    // outside.
    EXPECT_EQ(SetROP2(dc, 17), 0);
    EXPECT_EQ(SetROP2(dc, 0), 0);
    // The answer R2_COPYPEN also shows that the two refused calls changed nothing.
    EXPECT_EQ(SetROP2(dc, R2_NOTXORPEN), R2_COPYPEN);
    EXPECT_EQ(SetBkMode(dc, 3), 0);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);
    // Without a context each getter answers its own failure value: 0 for a mode, CLR_INVALID for a
    // colour.
    EXPECT_EQ(GetROP2(nullptr), 0);
    EXPECT_EQ(GetTextColor(nullptr), CLR_INVALID);
    DeleteDC(dc);
}

TEST(DeviceContextTests, DeviceCapsReportTheDisplaysDotsPerInch) {
    const HDC dc = CreateSurfaceDC(PixelSurface::Make(1920, 1080));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1920);
    // This setting belongs to the display, not to one context, and the context already open
    // reports it at once. It would reach later tests too if it were not put back below.
    SetDisplayLogPixels(120);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
    SetDisplayLogPixels(0);  // back to the default
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
    DeleteDC(dc);
}

// Reads stock objects back through GetObject. The type is asserted first, because it decides
// whether a LOGBRUSH or a LOGPEN is the right structure to read into.
TEST(DeviceContextTests, StockPensAndBrushesDescribeTheirStyleAndColour) {
    struct Case {
        int index;
        DWORD type;
        UINT style;
        COLORREF colour;
    };
    const Case stocks[] = {
        {WHITE_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)},
        {LTGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(128, 128, 128)},
        {DKGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(0, 0, 0)},
        {NULL_BRUSH, OBJ_BRUSH, BS_NULL, 0},
        {DC_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)},
        {WHITE_PEN, OBJ_PEN, PS_SOLID, RGB(255, 255, 255)},
        {BLACK_PEN, OBJ_PEN, PS_SOLID, RGB(0, 0, 0)},
        {NULL_PEN, OBJ_PEN, PS_NULL, 0},
        {DC_PEN, OBJ_PEN, PS_SOLID, RGB(0, 0, 0)},
    };
    for (const Case& stock : stocks) {
        SCOPED_TRACE(stock.index);
        HGDIOBJ object = GetStockObject(stock.index);
        ASSERT_EQ(GetObjectType(object), stock.type);
        UINT style = 0;
        COLORREF colour = 0;
        bool hollow = false;  // a null pen or brush has no colour to check
        if (stock.type == OBJ_BRUSH) {
            LOGBRUSH brush{};
            ASSERT_EQ(GetObject(object, sizeof brush, &brush), static_cast<int>(sizeof brush));
            style = brush.lbStyle;
            colour = brush.lbColor;
            hollow = style == BS_NULL;
        } else {
            LOGPEN pen{};
            ASSERT_EQ(GetObject(object, sizeof pen, &pen), static_cast<int>(sizeof pen));
            style = pen.lopnStyle;
            colour = pen.lopnColor;
            hollow = style == PS_NULL;
        }
        EXPECT_EQ(style, stock.style);
        if (!hollow) {
            EXPECT_EQ(colour, stock.colour);
        }
    }
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
}

// What GetObject reports must match what the creating call was given, with the face name cut to
// the room its structure has.
TEST(DeviceContextTests, ObjectsDescribeThemselvesAsCreated) {
    const HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, 1, 0, 1, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                   "A face name longer than thirty-one characters");
    LOGFONTA narrow{};
    EXPECT_EQ(GetObject(font, sizeof narrow, &narrow), static_cast<int>(sizeof narrow));
    EXPECT_EQ(narrow.lfHeight, -13);
    EXPECT_EQ(narrow.lfWeight, FW_BOLD);
    EXPECT_EQ(narrow.lfItalic, 1);
    EXPECT_EQ(narrow.lfStrikeOut, 1);
    // The field holds 32 characters with the terminating null, so 31 of the name remain and the
    // cut falls just after the hyphen.
    EXPECT_STREQ(narrow.lfFaceName, "A face name longer than thirty-");
    LOGFONTW wide{};
    // The same font can be described in wide characters, although it was created through the
    // narrow call.
    EXPECT_EQ(GetObjectW(font, sizeof wide, &wide), static_cast<int>(sizeof wide));
    EXPECT_EQ(wide.lfFaceName[0], u'A');
    // A null buffer asks for the size the description needs.
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));

    LOGFONTA gui{};
    ASSERT_GT(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui), 0);
    EXPECT_EQ(gui.lfHeight, -11);
    EXPECT_EQ(gui.lfWeight, FW_NORMAL);

    LOGPEN pen{};
    const HPEN dotted = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    EXPECT_EQ(GetObject(dotted, sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, PS_DOT);
    EXPECT_EQ(pen.lopnColor, RGB(1, 2, 3));
    LOGBRUSH brush{};
    const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    EXPECT_EQ(GetObject(hatch, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, BS_HATCHED);
    EXPECT_EQ(brush.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    EXPECT_EQ(GetObject(nullptr, sizeof brush, &brush), 0);
    // Hatch styles run from HS_HORIZONTAL, 0, to HS_DIAGCROSS, 5, so 6 is the first one refused.
    EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
    EXPECT_EQ(CreatePen(9, 1, 0), nullptr);

    DeleteObject(font);
    DeleteObject(dotted);
    DeleteObject(hatch);
}

}  // namespace
