// The handles of the windowing layer (windows, menus, cursors and icons), declared once for every
// header that passes them. Their values are issued by the platform and looked up in its tables,
// never pointers to the objects behind them.
#pragma once

#include "platform/base/Types.h"
#include "platform/loader/Module.h"

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;

using ATOM = WORD;

// A window procedure, as every window class and subclass supplies one.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
