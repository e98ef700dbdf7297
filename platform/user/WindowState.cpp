// Where windows are and how they stand: rectangles and positions, visibility, enabling, focus,
// activation, capture and the invalidation that asks for WM_PAINT.
#include <algorithm>
#include <utility>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

using user_internal::Find;
using user_internal::Peek;
using user_internal::Table;
using user_internal::Window;

namespace user_internal {

// Merges an area into the pending update that BeginPaint later takes. A null rect means the whole
// client area. The counter rises even when the area turns out empty.
void Invalidate(Window& window, const RECT* rect, bool erase) {
    ++window.invalidations;
    RECT area{0, 0, window.width(), window.height()};
    // Clips to the client area: in a 100 by 80 window, {-10, 10, 50, 200} becomes {0, 10, 50, 80}.
    if (rect != nullptr) {
        area.left = std::max(area.left, rect->left);
        area.top = std::max(area.top, rect->top);
        area.right = std::min(area.right, rect->right);
        area.bottom = std::min(area.bottom, rect->bottom);
    }
    // Leaves before the flags are touched, so a request wholly outside the window, or on one of
    // zero size, asks for neither painting nor erasing.
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    // One bounding rectangle is kept, not a region: {0, 0, 10, 10} joined with {50, 50, 60, 60}
    // gives {0, 0, 60, 60}, including the space between. The old rectangle counts only while
    // updatePending is set.
    if (window.updatePending) {
        window.updateRect.left = std::min(window.updateRect.left, area.left);
        window.updateRect.top = std::min(window.updateRect.top, area.top);
        window.updateRect.right = std::max(window.updateRect.right, area.right);
        window.updateRect.bottom = std::max(window.updateRect.bottom, area.bottom);
    } else {
        window.updateRect = area;
        window.updatePending = true;
    }
    // Once asked for, erasing stays pending; a later request without it doesn't cancel it.
    window.erasePending = window.erasePending || erase;
}

}  // namespace user_internal

namespace {

// The front of the list is the top of the order. SetWindowPos uses this for a parent's children as
// well as for top-level windows. A handle not in the list changes nothing.
void SetTopLevelOrder(HWND handle, HWND insertAfter, std::vector<HWND>& siblings) {
    const auto at = std::find(siblings.begin(), siblings.end(), handle);
    if (at == siblings.end())
        return;
    // Removed before insertAfter is looked up, because erasing would invalidate that iterator.
    // Moving A after B in [A, B, C] goes through [B, C] to [B, A, C].
    siblings.erase(at);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
        siblings.insert(siblings.begin(), handle);
    } else if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST) {
        siblings.push_back(handle);
    } else {
        const auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
        // An insertAfter that isn't a sibling puts the window last, at the bottom.
        siblings.insert(after == siblings.end() ? siblings.end() : after + 1, handle);
    }
}

void SetVisible(Window& window, bool visible) {
    if (visible)
        window.style |= WS_VISIBLE;
    else
        window.style &= ~WS_VISIBLE;
}

// Moves a point by the window's client origin on the screen, forward (1) or back (-1).
BOOL MoveByClientOrigin(HWND handle, POINT* point, LONG direction) {
    const auto window = Find(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    const POINT origin = user_internal::ClientOrigin(*window);
    point->x += direction * origin.x;
    point->y += direction * origin.y;
    return TRUE;
}

// The client origin of a window on the screen, where a null window is the screen itself;
// false for a handle that names no window.
bool ScreenOriginOf(HWND handle, POINT& origin) {
    origin = POINT{0, 0};
    if (handle == nullptr)
        return true;
    const auto window = Find(handle);
    if (window == nullptr)
        return false;
    origin = user_internal::ClientOrigin(*window);
    return true;
}

}  // namespace

BOOL GetClientRect(HWND handle, RECT* rect) {
    const auto window = Find(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{0, 0, window->width(), window->height()};
    return TRUE;
}

// Windows have no frame here: this is the client rectangle moved to its place on the screen, so
// both have the same size.
BOOL GetWindowRect(HWND handle, RECT* rect) {
    const auto window = Find(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    const POINT origin = user_internal::ClientOrigin(*window);
    *rect = RECT{origin.x, origin.y, origin.x + window->width(), origin.y + window->height()};
    return TRUE;
}

// The null insertAfter has no effect because SWP_NOZORDER skips the ordering step.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// The new rectangle and order are stored before any message goes out, so handlers that ask for the
// position see the final one. Handlers may destroy the window, hence the IsWindow checks between
// the later steps.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const RECT before = window->rect;
    RECT after = before;
    if ((flags & SWP_NOMOVE) == 0) {
        after.left = x;
        after.top = y;
    }
    // Negative sizes become 0, so the stored rectangle can't be inside out.
    const LONG newWidth = (flags & SWP_NOSIZE) == 0 ? std::max(width, 0) : window->width();
    const LONG newHeight = (flags & SWP_NOSIZE) == 0 ? std::max(height, 0) : window->height();
    after.right = after.left + newWidth;
    after.bottom = after.top + newHeight;
    window->rect = after;

    if ((flags & SWP_NOZORDER) == 0) {
        // Order is kept among siblings: the parent's children, or the top-level list when there is
        // no parent.
        if (auto parent = Peek(window->parent))
            SetTopLevelOrder(handle, insertAfter, parent->children);
        else
            SetTopLevelOrder(handle, insertAfter, Table().topLevel);
    }
    // Compared with the old rectangle, so a call that repeats the current place and size sends
    // neither WM_MOVE nor WM_SIZE.
    const bool moved = after.left != before.left || after.top != before.top;
    const bool sized =
        newWidth != before.right - before.left || newHeight != before.bottom - before.top;
    if (sized) {
        // The surface is resized before WM_SIZE, so a handler that draws at once gets one of the
        // new size.
        user_internal::ResizeSurface(*window);
        if ((flags & SWP_NOREDRAW) == 0)
            user_internal::Invalidate(*window, nullptr, true);
        // Width goes in the low word and height in the high word: 300 by 200 is sent as
        // 0x00C8012C.
        SendMessageW(handle, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(newWidth), static_cast<WORD>(newHeight)));
    }
    if (moved && IsWindow(handle)) {
        // The casts keep the low 16 bits, so a negative position survives as a signed word: -10
        // travels as 0xFFF6.
        SendMessageW(handle, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(after.left), static_cast<WORD>(after.top)));
    }
    // SW_SHOWNA shows the window without making it active, whether or not SWP_NOACTIVATE was
    // given. With both flags set, the window is shown and then hidden.
    if ((flags & SWP_SHOWWINDOW) != 0 && IsWindow(handle))
        ShowWindow(handle, SW_SHOWNA);
    if ((flags & SWP_HIDEWINDOW) != 0 && IsWindow(handle))
        ShowWindow(handle, SW_HIDE);
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
    return MoveByClientOrigin(handle, point, 1);
}

BOOL ScreenToClient(HWND handle, POINT* point) {
    return MoveByClientOrigin(handle, point, -1);
}

// Both origins are resolved before any point is changed, so a bad handle leaves the array as it
// was.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT fromOrigin{};
    POINT toOrigin{};
    if (!ScreenOriginOf(from, fromOrigin) || !ScreenOriginOf(to, toOrigin))
        return 0;
    // With from at (100, 50) and to at (30, 20) the shift is (70, 30), and the point (5, 5)
    // becomes (75, 35).
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two windows with the same origin also return 0, so the last error is cleared to mark that as
    // success.
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement) {
    const auto window = Find(handle);
    if (window == nullptr || placement == nullptr)
        return FALSE;
    placement->flags = 0;
    // The order decides which state is reported: a hidden window that is minimized gives
    // SW_SHOWMINIMIZED, not SW_HIDE.
    if ((window->style & WS_MINIMIZE) != 0)
        placement->showCmd = SW_SHOWMINIMIZED;
    else if ((window->style & WS_MAXIMIZE) != 0)
        placement->showCmd = SW_SHOWMAXIMIZED;
    else if ((window->style & WS_VISIBLE) != 0)
        placement->showCmd = SW_SHOWNORMAL;
    else
        placement->showCmd = SW_HIDE;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // ShowWindow changes just style bits when minimizing or maximizing, so the current rectangle
    // still serves as the normal one.
    placement->rcNormalPosition = window->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement) {
    if (Find(handle) == nullptr || placement == nullptr)
        return FALSE;
    const RECT& rect = placement->rcNormalPosition;
    // Placed first and shown afterwards, so a window that becomes visible is already at its new
    // position.
    SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(handle, static_cast<int>(placement->showCmd));
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND handle, int command) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    // Minimized and maximized exclude each other, so setting one clears the other. Commands
    // without a case, such as SW_SHOW and SW_HIDE, leave both bits alone.
    switch (command) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            window->style = (window->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            break;
        case SW_SHOWMAXIMIZED:
            window->style = (window->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWDEFAULT:
            window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            break;
        default:
            break;
    }
    if (show != wasVisible) {
        // Sent before the visible bit changes, so the handler still finds the old state. A window
        // already in the requested state gets no message.
        SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The handler may have destroyed the window, in which case the remaining steps are
        // skipped.
        if (!IsWindow(handle))
            return wasVisible ? TRUE : FALSE;
        SetVisible(*window, show);
        if (show)
            user_internal::Invalidate(*window, nullptr, true);
        else if (Table().focus == handle || IsChild(handle, Table().focus))
            SetFocus(nullptr);
    }
    // This also applies to a window that was already visible. Child windows don't become active
    // through this path.
    const bool activates = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                           command != SW_SHOWMINNOACTIVE && window->parent == nullptr;
    if (activates)
        Table().active = handle;
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
    // Climbs the parents, since a window counts as visible only if its ancestors are too. A parent
    // handle that can't be resolved ends the loop with FALSE.
    for (auto window = Peek(handle); window != nullptr; window = Peek(window->parent)) {
        if ((window->style & WS_VISIBLE) == 0)
            return FALSE;
        if (window->parent == nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL IsIconic(HWND handle) {
    const auto window = Peek(handle);
    return window != nullptr && (window->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND handle) {
    const auto window = Peek(handle);
    return window != nullptr && (window->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, so FALSE doesn't mean failure.
BOOL EnableWindow(HWND handle, BOOL enable) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // True when nothing would change: for an enabled window and enable TRUE, both sides are false,
    // and no WM_ENABLE is sent.
    if (wasDisabled == (enable == FALSE))
        return wasDisabled ? TRUE : FALSE;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        // Set before focus and capture are given up, so handlers of those messages already see the
        // window as disabled.
        window->style |= WS_DISABLED;
        if (Table().focus == handle || IsChild(handle, Table().focus))
            SetFocus(nullptr);
        if (Table().capture == handle)
            ReleaseCapture();
    }
    SendMessageW(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
    const auto window = Find(handle);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Returns the earlier focus window. Null may mean that there was none or that the handle is
// unknown.
HWND SetFocus(HWND handle) {
    auto& table = Table();
    if (handle != nullptr && Find(handle) == nullptr)
        return nullptr;
    const HWND previous = table.focus;
    if (previous == handle)
        return previous;
    // Stored before WM_KILLFOCUS, so a handler that calls GetFocus sees the new owner.
    table.focus = handle;
    if (previous != nullptr && IsWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler may have destroyed this window or moved the focus on. Then this
    // window gets no WM_SETFOCUS and its root isn't made active.
    if (handle != nullptr && IsWindow(handle) && table.focus == handle) {
        const HWND root = GetAncestor(handle, GA_ROOT);
        if (root != nullptr)
            table.active = root;
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND GetFocus() {
    return Table().focus;
}

HWND SetActiveWindow(HWND handle) {
    if (handle != nullptr && Find(handle) == nullptr)
        return nullptr;
    // The active window is a root, so passing a child activates the top-level window above it.
    // Null clears the slot. No message is sent.
    const HWND root = handle != nullptr ? GetAncestor(handle, GA_ROOT) : nullptr;
    return std::exchange(Table().active, root);
}

HWND GetActiveWindow() {
    return Table().active;
}

// Foreground and active share one slot in the table, so GetForegroundWindow returns what is set
// here.
BOOL SetForegroundWindow(HWND handle) {
    if (Find(handle) == nullptr)
        return FALSE;
    SetActiveWindow(handle);
    return TRUE;
}

HWND GetForegroundWindow() {
    return Table().active;
}

HWND SetCapture(HWND handle) {
    auto& table = Table();
    if (handle != nullptr && Find(handle) == nullptr)
        return nullptr;
    const HWND previous = table.capture;
    // Changed before the message, so the window losing capture already finds the new holder
    // through GetCapture. Capturing again for the same window sends nothing.
    table.capture = handle;
    if (previous != nullptr && previous != handle && IsWindow(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture() {
    auto& table = Table();
    // The slot is emptied before the message, so a handler that calls ReleaseCapture again finds
    // nothing to release and the calls don't recurse.
    const HWND previous = std::exchange(table.capture, nullptr);
    if (previous != nullptr && IsWindow(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Table().capture;
}
