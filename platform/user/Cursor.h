// The part of the Windows cursor API the module, its dialogs and the stand-in host call: the
// system cursors, cursors of a module's resources (RT_GROUP_CURSOR and RT_CURSOR in Windows'
// layout), cursors made from masks, the current cursor and the cursor position. Headless: the
// current cursor is remembered, and also for the window whose message was being handled when it
// was set, so tests and the host read what a window shows.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/user/Handles.h"

// A numeric cursor name that converts to either width's name pointer, so the IDC_* ids serve
// LoadCursorA and LoadCursorW alike, as MAKEINTRESOURCE does on Windows.
struct CursorResourceId {
    ULONG_PTR id;
    operator LPCSTR() const { return reinterpret_cast<LPCSTR>(id); }
    operator LPCWSTR() const { return reinterpret_cast<LPCWSTR>(id); }
};

// System cursor ids (LoadCursor with a null module), with Windows' values.
inline constexpr CursorResourceId IDC_ARROW{32512};
inline constexpr CursorResourceId IDC_IBEAM{32513};
inline constexpr CursorResourceId IDC_WAIT{32514};
inline constexpr CursorResourceId IDC_CROSS{32515};
inline constexpr CursorResourceId IDC_UPARROW{32516};
inline constexpr CursorResourceId IDC_SIZENWSE{32642};
inline constexpr CursorResourceId IDC_SIZENESW{32643};
inline constexpr CursorResourceId IDC_SIZEWE{32644};
inline constexpr CursorResourceId IDC_SIZENS{32645};
inline constexpr CursorResourceId IDC_SIZEALL{32646};
inline constexpr CursorResourceId IDC_NO{32648};
inline constexpr CursorResourceId IDC_HAND{32649};
inline constexpr CursorResourceId IDC_APPSTARTING{32650};
inline constexpr CursorResourceId IDC_HELP{32651};

// A null module gives the system cursor of that IDC_* id; a module gives its group cursor
// `name`. The same module and name give the same handle (shared cursors are never destroyed).
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);

// A cursor from monochrome masks, rows top-down and each padded to 16 bits, as Windows takes them.
HCURSOR CreateCursor(HINSTANCE module, int hotspotX, int hotspotY, int width, int height,
                     const void* andPlane, const void* xorPlane);
// A cursor (icon = FALSE) from the bytes of one RT_CURSOR resource: the hotspot as two WORDs,
// then a BITMAPINFOHEADER of a 1-bit image twice the cursor's height, its two colours, the XOR
// mask and the AND mask (rows bottom-up, each padded to 32 bits). Null for bytes that do not
// hold that. Icons are not supported.
HICON CreateIconFromResourceEx(const BYTE* bytes, DWORD size, BOOL icon, DWORD version, int width,
                               int height, UINT flags);
// From an RT_GROUP_CURSOR directory: the resource id of the entry to load (the one nearest
// the asked size; width and height 0 ask for 32 x 32), 0 for a broken directory.
int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int width, int height,
                                UINT flags);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR CopyCursor(HCURSOR cursor);

// Sets the cursor shown and returns the one before (a null cursor hides it). The window whose
// message is being handled records it as its cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display counter: the cursor shows while it is at least 0.
int ShowCursor(BOOL show);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

// For tests and the host program.
struct CursorShape {
    WORD systemId = 0;           // the IDC_* id of a system cursor, else 0
    HINSTANCE module = nullptr;  // the module of a resource cursor
    WORD resourceId = 0;         // its group-cursor id when the name was a number
    POINT hotspot{};
    SIZE size{};
    // Masks, top-down, one byte per pixel: 1 where the mask bit is set.
    std::vector<BYTE> andMask;
    std::vector<BYTE> xorMask;
};
BOOL GetCursorShape(HCURSOR cursor, CursorShape* shape);
// The cursor last set while a message to this window was handled (or by SetWindowCursor).
HCURSOR GetWindowCursor(HWND window);
// Sets the cursor a window shows directly, as a host's view does for its tools.
BOOL SetWindowCursor(HWND window, HCURSOR cursor);
