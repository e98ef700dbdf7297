// The part of the GDI's region and clipping API the module's windows use: rectangular regions,
// and a clip rectangle per context that every drawing call keeps inside.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

// Region kinds, as the clipping calls report them.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_COPY = 5;

// A rectangular region (corners in any order; device coordinates when selected).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int GetRgnBox(HRGN region, LPRECT box);
// Clips the context to a copy of the region (device coordinates); a null region removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
// Narrows the clip to a rectangle in logical coordinates.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// The clip's bounds in logical coordinates.
int GetClipBox(HDC dc, LPRECT box);
