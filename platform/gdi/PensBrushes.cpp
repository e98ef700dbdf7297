// Pens and brushes: their creation, their stock kinds and their descriptions.
#include "platform/gdi/PensBrushes.h"

#include <memory>

#include "platform/gdi/GdiObjects.h"

namespace {

// Checks descriptions of pens and brushes, turns them into objects and registers those in the
// handle table. The pen functions meet in RegisterPen; the solid and hatched brush functions fill
// a LOGBRUSH and go through CreateBrushIndirect, which in turn passes pattern brushes on to
// CreatePatternBrush. Validation comes before registration, so a refused request leaves nothing in
// the table.
HPEN RegisterPen(UINT style, LONG width, COLORREF colour, DWORD type) {
    auto pen = std::make_shared<gdi::Pen>();
    // The Pen constructor sets OBJ_PEN, so an extended pen's type has to be put right before
    // Register makes it findable.
    pen->type = type;
    pen->style = style;
    pen->width = width;
    pen->colour = colour;
    return reinterpret_cast<HPEN>(gdi::Register(pen));
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF colour) {
    const UINT kind = static_cast<UINT>(style);
    if (style < 0 || kind > PS_INSIDEFRAME)
        return nullptr;
    // A negative width is stored as 0, which PenWidth later draws as one pixel.
    return RegisterPen(kind, width < 0 ? 0 : width, colour, OBJ_PEN);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr)
        return nullptr;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
    (void)styles;
    // The low four bits are the line style: 0x00010201 is a geometric pen with flat caps and style
    // 1, PS_DASH. The whole value is stored, so the cap, join and type bits remain in the pen.
    const UINT kind = style & PS_STYLE_MASK;
    if (brush == nullptr || brush->lbStyle != BS_SOLID || styleCount != 0 ||
        kind > PS_INSIDEFRAME || width > 0x7FFFFFFFu)
        return nullptr;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic pen is one pixel wide whatever it was asked for.
    if (!geometric && width != 1)
        return nullptr;
    return RegisterPen(style, static_cast<LONG>(width), brush->lbColor, OBJ_EXTPEN);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    LOGBRUSH brush{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    // A negative hatch must be caught before the cast, which would make it a huge unsigned number.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    LOGBRUSH brush{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto source = gdi::FindAs<gdi::Bitmap>(bitmap, OBJ_BITMAP);
    // Painting wraps positions by the pattern's width and height, so a side of zero would divide
    // by zero.
    if (!source || !source->pixels || source->pixels->Width() == 0 || source->pixels->Height() == 0)
        return nullptr;
    auto brush = std::make_shared<gdi::Brush>();
    brush->style = BS_PATTERN;
    brush->hatch = reinterpret_cast<ULONG_PTR>(bitmap);
    brush->pattern = std::make_shared<const PixelSurface>(*source->pixels);
    brush->monoPattern = source->bitsPixel == 1;
    return reinterpret_cast<HBRUSH>(gdi::Register(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* description) {
    if (description == nullptr)
        return nullptr;
    // Patterns have to branch off first, as BS_PATTERN lies above BS_HATCHED and the range check
    // below would refuse it.
    if (description->lbStyle == BS_PATTERN)
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(description->lbHatch));
    if (description->lbStyle == BS_HATCHED && description->lbHatch > HS_DIAGCROSS)
        return nullptr;
    if (description->lbStyle > BS_HATCHED)
        return nullptr;
    auto brush = std::make_shared<gdi::Brush>();
    brush->style = description->lbStyle;
    brush->colour = description->lbColor;
    brush->hatch = description->lbStyle == BS_HATCHED ? description->lbHatch : 0;
    return reinterpret_cast<HBRUSH>(gdi::Register(brush));
}
