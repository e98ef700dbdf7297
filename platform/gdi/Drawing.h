// The part of the GDI's line and shape API the module calls, rasterised as Windows does: a line
// leaves out its last pixel, Rectangle and Ellipse leave out their right and bottom edges, every
// pixel of one call is set once (a polyline's shared vertices too), so a figure drawn twice in
// XOR mode leaves no trace. Everything is clipped to the context; a coordinate beyond +-2^27
// fails the call, as on Windows NT.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

// Raster operations of PatBlt (and of BitBlt, Bitmaps.h), with Windows' values.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
// A line from the current position to (x, y) with the pen, which becomes the current position.
BOOL LineTo(HDC dc, int x, int y);
// Lines through the points; Polyline leaves the current position alone, PolylineTo starts
// from it and ends at the last point.
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
// A closed figure filled with the brush by the fill mode and outlined with the pen; at least 2
// points (PolyPolygon: every polygon).
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
// A rectangle outlined with the pen and filled with the brush, without its right and bottom
// edges; with the null pen the filled part is one pixel smaller each way, as on Windows.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// The ellipse in that box, without the right and bottom edges.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);

// Rectangle calls that ignore the raster operation and the pen: FillRect paints with the brush,
// FrameRect draws a one-pixel border with it, InvertRect inverts.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// The context's brush over a rectangle with a raster operation that takes no source.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
