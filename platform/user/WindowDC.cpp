// Device contexts over a window's own pixel surface, made at the first context the window
// hands out and kept the size of its client area.
#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/gdi/Regions.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

using user_internal::Find;
using user_internal::Window;

namespace {

// New windows start white, as a window with the usual window brush is painted.
constexpr COLORREF kBlankColour = RGB(255, 255, 255);

std::shared_ptr<PixelSurface> SurfaceOf(Window& window) {
    if (window.surface == nullptr)
        window.surface = PixelSurface::Make(window.width(), window.height(), kBlankColour);
    return window.surface;
}

}  // namespace

namespace user_internal {

void ResizeSurface(Window& window) {
    if (window.surface == nullptr)
        return;
    if (window.surface->Width() == window.width() && window.surface->Height() == window.height())
        return;
    if (!window.surface->Resize(window.width(), window.height(), kBlankColour))
        window.surface.reset();
}

}  // namespace user_internal

HDC GetDC(HWND handle) {
    const auto window = Find(handle);
    if (window == nullptr)
        return nullptr;
    return CreateSurfaceDC(SurfaceOf(*window));
}

HDC GetWindowDC(HWND handle) {
    return GetDC(handle);
}

int ReleaseDC(HWND /*handle*/, HDC dc) {
    return dc != nullptr && DeleteDC(dc) ? 1 : 0;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    const auto window = Find(handle);
    if (window == nullptr || paint == nullptr)
        return nullptr;
    ++window->paints;
    *paint = PAINTSTRUCT{};
    paint->fErase = window->erasePending ? TRUE : FALSE;
    paint->rcPaint = window->updatePending ? window->updateRect : RECT{};
    window->updatePending = false;
    window->erasePending = false;
    window->updateRect = RECT{};
    paint->hdc = CreateSurfaceDC(SurfaceOf(*window));
    // Painting lands only inside what was invalid, as on Windows.
    if (paint->hdc != nullptr)
        IntersectClipRect(paint->hdc, paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right,
                          paint->rcPaint.bottom);
    // The background is erased first, as on Windows; fErase stays set when nobody erased it.
    if (paint->fErase && paint->hdc != nullptr)
        paint->fErase =
            SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0
                ? TRUE
                : FALSE;
    return paint->hdc;
}

BOOL EndPaint(HWND /*handle*/, const PAINTSTRUCT* paint) {
    if (paint != nullptr && paint->hdc != nullptr)
        DeleteDC(paint->hdc);
    return TRUE;
}

std::shared_ptr<PixelSurface> GetWindowSurface(HWND handle) {
    const auto window = Find(handle);
    return window == nullptr ? nullptr : SurfaceOf(*window);
}
