// The part of the Windows painting API the module and its dialogs call: invalidation and the
// update region, WM_PAINT through UpdateWindow, and device contexts over a window's pixels.
// Every window owns a pixel surface the size of its client area, made at its first device
// context and resized with the window; its contexts draw into it with the client origin at the
// surface's top left. Tests read a window's pixels and how often it was invalidated.
#pragma once

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/user/Handles.h"

class PixelSurface;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// Adds a client rectangle (null: the whole client area) to the update region; a null window
// invalidates every window. Each call counts, whatever it adds.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// The bounding rectangle of the update region; FALSE when there is none.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has an update region.
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);

// Contexts over the window's surface (the client area; windows have no frame, so GetWindowDC
// covers the same pixels). ReleaseDC frees a context GetDC or GetWindowDC gave.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Hands a context over the window's surface clipped to the update region's bounding rectangle,
// sends WM_ERASEBKGND when the invalidation asked for erasing, and validates the window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// For tests and the host program: what the window received and holds.
struct WindowPaintState {
    UINT invalidations;  // InvalidateRect calls (and RedrawWindow invalidations) so far
    UINT paints;         // BeginPaint calls so far
    BOOL updatePending;
    RECT updateRect;
};
BOOL GetWindowPaintState(HWND window, WindowPaintState* state);
// The window's pixels (made now when it had none); null for a handle that is not a window.
std::shared_ptr<PixelSurface> GetWindowSurface(HWND window);
