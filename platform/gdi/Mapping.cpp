// Window and viewport origins of the text mapping mode.
#include "platform/gdi/Mapping.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Raster.h"

namespace {

// Moves the window and viewport origins of a device context and converts points between logical
// and device coordinates. The public setters and getters pass a pointer to the DcState member they
// mean, so one pair of helpers serves both origins. Conversion adds or subtracts the context's
// Shift(), which is the viewport origin less the window origin.
BOOL SetOrigin(HDC handle, POINT gdi::DcState::*field, long long x, long long y, bool relative,
               LPPOINT previous) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return FALSE;
    POINT& origin = dc->state.*field;
    if (relative) {
        x += origin.x;
        y += origin.y;
    }
    // The sums are long long, so a relative move cannot wrap before this test. A refused move
    // leaves both the origin and `previous` untouched.
    if (x < -gdi::kCoordinateLimit || x > gdi::kCoordinateLimit || y < -gdi::kCoordinateLimit ||
        y > gdi::kCoordinateLimit)
        return FALSE;
    if (previous != nullptr)
        *previous = origin;
    origin = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    return TRUE;
}

BOOL GetOrigin(HDC handle, POINT gdi::DcState::*field, LPPOINT origin) {
    auto dc = gdi::FindDc(handle);
    if (!dc || origin == nullptr)
        return FALSE;
    *origin = dc->state.*field;
    return TRUE;
}

BOOL Move(HDC handle, LPPOINT points, int count, int sign) {
    auto dc = gdi::FindDc(handle);
    if (!dc || (points == nullptr && count > 0) || count < 0)
        return FALSE;
    // With a window origin of x = 10 and a viewport origin of x = 3 the shift is -7, so logical 10
    // becomes device 3, and sign -1 takes it back. The points are changed in place.
    const POINT shift = dc->Shift();
    for (int i = 0; i < count; ++i) {
        points[i].x += sign * shift.x;
        points[i].y += sign * shift.y;
    }
    return TRUE;
}

}  // namespace

// The mode returned is the previous one, which can be nothing but MM_TEXT; 0 reports a bad handle
// or another mode.
int SetMapMode(HDC dc, int mode) {
    return gdi::FindDc(dc) && mode == MM_TEXT ? MM_TEXT : 0;
}

int GetMapMode(HDC dc) {
    return gdi::FindDc(dc) ? MM_TEXT : 0;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &gdi::DcState::viewportOrg, x, y, false, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return GetOrigin(dc, &gdi::DcState::viewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetOrigin(dc, &gdi::DcState::viewportOrg, dx, dy, true, previous);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &gdi::DcState::windowOrg, x, y, false, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return GetOrigin(dc, &gdi::DcState::windowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetOrigin(dc, &gdi::DcState::windowOrg, dx, dy, true, previous);
}
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return Move(dc, points, count, 1);
}
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return Move(dc, points, count, -1);
}
