// The part of the Windows menu API the module, its dialogs and the resource loader call: menus
// and pop-up menus as handles, items by position or command, their states with the previous
// state answered, and TrackPopupMenu answered by a settable responder (headless, as message boxes
// are): tests and the dialog driver script which command is picked. Without a responder nothing
// is picked and the menu is written to standard error. One table for the process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/user/Handles.h"
#include "platform/user/MenuFlags.h"

// Item flags beyond those menu templates share (platform/user/MenuFlags.h), with Windows' values.
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_USECHECKBITMAPS = 0x0200;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_RIGHTJUSTIFY = MF_HELP;

// MENUITEMINFO fields in use.
inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_CHECKMARKS = 0x0008;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_BITMAP = 0x0080;
inline constexpr UINT MIIM_FTYPE = 0x0100;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_HORIZONTAL = 0x0000;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_RECURSE = 0x0001;

struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every sub-menu in it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// With MF_POPUP, `item` is the sub-menu's handle; otherwise the command id. A null text gives an
// empty string item. MF_BYCOMMAND finds the item in sub-menus too, as on Windows.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text);
// Inserts before the item at `position` (MF_BYPOSITION; past the end or -1 appends) or before
// the item with that command (MF_BYCOMMAND; fails when there is none).
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
// RemoveMenu keeps a removed sub-menu (its handle stays valid); DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED) or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The previous check (MF_CHECKED or MF_UNCHECKED) or (DWORD)-1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Checks `check` as a radio item and unchecks the others from `first` to `last` (positions, or
// commands within one menu).
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);

// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// The command at a position; (UINT)-1 for a sub-menu item or no item, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's flags; for a sub-menu item the high byte holds its item count. (UINT)-1 when absent.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the text (cut to size - 1, terminated) and returns its length; a null buffer gives
// the length alone; 0 for no such item.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);

// A top-level window's menu bar.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DrawMenuBar(HWND window);

// One item of a pop-up menu as the responder sees it: the tree flattened, depth first.
struct PopupMenuItem {
    int depth = 0;     // 0 for the shown menu's own items
    UINT id = 0;       // the command (0 for separators and sub-menus)
    std::string text;  // as given, with its '&' marks, in the ANSI code page
    UINT state = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT bits
    bool separator = false;
    bool subMenu = false;
};

// One TrackPopupMenu call as the caller asked for it.
struct PopupMenuRequest {
    HMENU menu = nullptr;
    UINT flags = 0;
    POINT point{};  // on the screen
    HWND owner = nullptr;
    std::vector<PopupMenuItem> items;
};

// The command picked, or 0 for none. A command that is not an enabled item of the menu counts
// as none, as a person cannot pick a grayed item.
using PopupMenuResponder = std::function<UINT(const PopupMenuRequest&)>;

// Sends WM_INITMENUPOPUP to the owner, asks the responder, then with TPM_RETURNCMD answers the
// command (0 for none); otherwise sends WM_COMMAND with the command to the owner (unless
// TPM_NONOTIFY) and answers TRUE. FALSE (0) for a menu or owner that is not one.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* params);

// Installs the responder for every later pop-up menu and returns the one it replaces; an empty
// responder restores the default (the menu to standard error, nothing picked).
PopupMenuResponder SetPopupMenuResponder(PopupMenuResponder responder);
// The command of the first enabled item whose text, without its '&' marks and its tab part,
// is `text`; 0 when there is none. For responders that pick by what a person reads.
UINT FindPopupMenuCommand(const PopupMenuRequest& request, const std::string& text);
