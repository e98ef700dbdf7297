// Points, rectangles, sizes and colours with Windows' layouts and widths, shared by the windowing
// layer, the GDI and the module, so that every structure that carries them keeps its size.
#pragma once

#include "platform/base/Types.h"

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// A point packed into 16-bit halves, as mouse messages carry it.
struct POINTS {
    SHORT x;
    SHORT y;
};

static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(SIZE) == 8);

// A colour: red in the low byte, then green, then blue; the high byte is 0 for a plain colour.
using COLORREF = DWORD;
using LPCOLORREF = DWORD*;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) {
    return static_cast<BYTE>(colour & 0xFFu);
}
constexpr BYTE GetGValue(COLORREF colour) {
    return static_cast<BYTE>((colour >> 8) & 0xFFu);
}
constexpr BYTE GetBValue(COLORREF colour) {
    return static_cast<BYTE>((colour >> 16) & 0xFFu);
}

// What GDI calls return for a colour they cannot give.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
