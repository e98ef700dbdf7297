// The part of the GDI's coordinate mapping the module's windows use: the text mapping mode (one
// logical unit is one pixel) with window and viewport origins that move logical coordinates.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

inline constexpr int MM_TEXT = 1;

// Only MM_TEXT is offered: another mode fails (0) and leaves the context as it was.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Origins beyond +-2^27 fail, as coordinates beyond that do.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);
