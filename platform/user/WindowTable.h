// The windowing layer's own state behind its handles: window classes, the windows with their
// tree, data and paint state, focus and capture. Internal to platform/user; one table for the
// process, shared through a process slot by every copy of the platform in it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/user/Handles.h"
#include "platform/user/Messages.h"

class PixelSurface;

namespace user_internal {

struct WindowClass {
    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    bool unicode = false;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LONG_PTR menuName = 0;  // as registered; the class keeps the pointer, as Windows does
    std::vector<BYTE> extra;
    int windows = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    bool unicode = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // children only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // first created first
    LONG_PTR id = 0;             // children: the control id; top-level: the menu handle
    HINSTANCE instance = nullptr;
    std::u16string text;
    RECT rect{};  // children: in the parent's client area; top-level: on the screen
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::thread::id thread;
    bool destroying = false;

    // Paint state: every InvalidateRect counts; the update rectangle is in client coordinates.
    UINT invalidations = 0;
    bool updatePending = false;
    bool erasePending = false;
    RECT updateRect{};
    UINT paints = 0;

    HCURSOR cursor = nullptr;  // the cursor last set while a message to this window was handled
    std::shared_ptr<PixelSurface> surface;  // made at the first device context

    LONG width() const { return rect.right - rect.left; }
    LONG height() const { return rect.bottom - rect.top; }
};

struct ThreadQueue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    MSG last{};
};

struct State {
    std::map<std::u16string, std::shared_ptr<WindowClass>> classes;  // by upper-cased name
    ATOM nextAtom = 0xC000;
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // in creation order
    ULONG_PTR nextHandle = 0x10000;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::vector<HWND> delivering;  // windows whose procedures are running, innermost last
    POINT cursorPosition{};        // on the screen, as the host program last moved it

    std::mutex queueLock;  // PostMessage may come from another thread
    std::map<std::thread::id, ThreadQueue> queues;
};

State& Table();

// The window behind a handle, or null (with ERROR_INVALID_WINDOW_HANDLE set).
std::shared_ptr<Window> Find(HWND handle);
// The same without touching the last error.
std::shared_ptr<Window> Peek(HWND handle);

// Classes by key (the upper-cased name), and the keys of names or atoms as callers pass them.
std::shared_ptr<WindowClass> FindClass(const std::u16string& key);
std::u16string ClassKeyA(LPCSTR name);
std::u16string ClassKeyW(LPCWSTR name);

// Client origin of a window on the screen.
POINT ClientOrigin(const Window& window);

// Text conversions of the ANSI code page.
std::u16string Widen(LPCSTR text);
std::string Narrow(const std::u16string& text);
std::u16string Upper(std::u16string text);

// Delivers a message straight to a window's procedure; `unicodeSender` says which width the
// caller's text parameters have, so text messages are converted for the procedure.
LRESULT Deliver(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool unicodeSender);

// Invalidation of a client rectangle (null: all of it).
void Invalidate(Window& window, const RECT* rect, bool erase);

// Keeps a window's surface the size of its client area.
void ResizeSurface(Window& window);

// Drops posted messages addressed to a window being destroyed.
void DropPostedMessages(HWND handle);

}  // namespace user_internal
