// The part of the GDI's device-context API the module and the platform call: device contexts
// over pixel surfaces (a window's, or a memory context's selected bitmap), the objects selected
// into them, their drawing modes, saved states and device capabilities, and stock objects.
#pragma once

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/gdi/PixelSurface.h"

// Binary raster operations (SetROP2), with Windows' values.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int DC_BRUSH = 18;
inline constexpr int DC_PEN = 19;

// GetDeviceCaps indices.
inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int COLORRES = 108;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// GetCurrentObject kinds are the OBJ_* values of GdiHandles.h.

// A device context over a surface: what a window's GetDC hands out. Drawing lands in `area`
// (device pixels; the whole surface when null), whose top left is the context's origin, and is
// clipped to it and to the surface. Null for a null surface. DeleteDC frees it; the surface
// lives on with its other owners.
HDC CreateSurfaceDC(std::shared_ptr<PixelSurface> surface, const RECT* area = nullptr);
// The surface a context draws into (a memory context's selected bitmap); null for a bad handle.
std::shared_ptr<PixelSurface> GetSurfaceOfDC(HDC dc);

// A memory context with a 1 x 1 monochrome bitmap selected, as Windows makes one. The model
// context may be null or any context (every context here is 24-bit).
HDC CreateCompatibleDC(HDC model);
BOOL DeleteDC(HDC dc);

// Selects a pen, brush, font or bitmap (a bitmap only into a memory context, and only into one
// context at a time) and returns the one it replaces; null for a bad handle. A palette is
// selected with SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees a pen, brush, font, bitmap, palette or region. Stock objects are left alone (TRUE);
// an object still selected into a context is not deleted (FALSE); a bad handle gives FALSE.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

// Pushes the context's state (selected objects, modes, colours, position) and returns the new
// depth (0 on failure). RestoreDC pops back to a depth (negative: relative to the current one).
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

int GetDeviceCaps(HDC dc, int index);
// Sets the dots per inch every context reports (96 unless set), as a display setting would.
void SetDisplayLogPixels(int dotsPerInch);

int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);
// Colours of the stock DC_PEN and DC_BRUSH while they are selected.
COLORREF SetDCPenColor(HDC dc, COLORREF colour);
COLORREF SetDCBrushColor(HDC dc, COLORREF colour);

// Single pixels; CLR_INVALID (-1 for SetPixel) outside the surface or for a bad handle.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// The description of an object: LOGPEN (EXTLOGPEN for an extended pen), LOGBRUSH, BITMAP,
// LOGFONTA (LOGFONTW from GetObjectW) or a palette's entry count (WORD). With a null buffer,
// the size it needs; otherwise the bytes written (at most `size`); 0 for a bad handle.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    return GetObjectA(object, size, buffer);
}
