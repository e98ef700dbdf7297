// Invalidation and WM_PAINT: the update region is kept as its bounding rectangle, which is all
// the callers here read of it.
#include "platform/user/Paint.h"

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

using user_internal::Find;
using user_internal::Table;
using user_internal::Window;

namespace {

// The rectangle is cleared together with the flags because GetWindowPaintState copies it out
// without checking updatePending, so a stale one would show there.
void Validate(Window& window) {
    window.updatePending = false;
    window.erasePending = false;
    window.updateRect = RECT{};
}

// The rectangle is in this window's client coordinates and means nothing in a child's, so children
// are invalidated whole, down the entire subtree.
void InvalidateTree(Window& window, const RECT* rect, bool erase, bool children) {
    user_internal::Invalidate(window, rect, erase);
    if (!children)
        return;
    for (HWND childHandle : window.children) {
        if (auto child = user_internal::Peek(childHandle))
            InvalidateTree(*child, nullptr, erase, true);
    }
}

}  // namespace

// With a null window the rectangle is ignored, since each window has its own coordinates. The
// table holds children as well as top-level windows, so no tree walk is needed.
BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (handle == nullptr) {
        for (const auto& entry : Table().windows)
            user_internal::Invalidate(*entry.second, nullptr, erase != FALSE);
        return TRUE;
    }
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    user_internal::Invalidate(*window, rect, erase != FALSE);
    return TRUE;
}

// With (10,10)-(50,50) pending, validating (0,0)-(60,60) clears it, while (0,0)-(60,40) changes
// nothing because 40 is less than the bottom edge, 50.
BOOL ValidateRect(HWND handle, const RECT* rect) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    // The region is kept as one rectangle: validating part of it keeps all of it pending,
    // which repaints too much rather than too little.
    if (rect == nullptr ||
        (rect->left <= window->updateRect.left && rect->top <= window->updateRect.top &&
         rect->right >= window->updateRect.right && rect->bottom >= window->updateRect.bottom))
        Validate(*window);
    return TRUE;
}

// Only reads the state: the region stays pending after the call, and with nothing pending the
// caller gets an empty rectangle.
BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL /*erase*/) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    if (rect != nullptr)
        *rect = window->updatePending ? window->updateRect : RECT{};
    return window->updatePending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    // The flag is not cleared here, so a window that is not validated while handling WM_PAINT is
    // sent it again by the next call.
    if (window->updatePending)
        SendMessageW(handle, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN /*region*/, UINT flags) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const bool children = (flags & RDW_ALLCHILDREN) != 0;
    if ((flags & RDW_INVALIDATE) != 0)
        InvalidateTree(*window, rect, (flags & RDW_ERASE) != 0, children);
    // Runs after the invalidation, so with both flags set this window ends with nothing pending.
    // The update step comes last because UpdateWindow sends WM_PAINT only for what is still
    // pending.
    if ((flags & RDW_VALIDATE) != 0)
        Validate(*window);
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
        UpdateWindow(handle);
    return TRUE;
}

BOOL GetWindowPaintState(HWND handle, WindowPaintState* state) {
    const auto window = Find(handle);
    if (window == nullptr || state == nullptr)
        return FALSE;
    state->invalidations = window->invalidations;
    state->paints = window->paints;
    state->updatePending = window->updatePending ? TRUE : FALSE;
    state->updateRect = window->updateRect;
    return TRUE;
}
