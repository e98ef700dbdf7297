// The window messages, mouse and key flags and virtual-key codes the module and its dialogs use,
// with Windows' values, and the message record and the parameter-packing helpers around them.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/user/Handles.h"

// Window lifetime, geometry, text and painting.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// Retrieval builds this from a window's pending update rather than from a posted record, so it can
// be returned repeatedly until the window is validated.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// Carries the exit code in wParam and no window; GetMessage answers FALSE when it retrieves this.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_GETDLGCODE = 0x0087;

// Keyboard.
inline constexpr UINT WM_KEYFIRST = 0x0100;
// Shares its value with WM_KEYFIRST, so the two cannot both be case labels in one switch.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
// The upper end of a filter range is included, so WM_KEYFIRST to WM_KEYLAST takes every keyboard
// message above.
inline constexpr UINT WM_KEYLAST = 0x0109;

// Dialogs, commands, menus, timers and scrolling.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

// Mouse.
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
// Equal to WM_MOUSEFIRST, with the same limit on case labels.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Equal to WM_MOUSEWHEEL, which puts WM_PARENTNOTIFY and WM_CAPTURECHANGED outside the mouse
// filter range.
inline constexpr UINT WM_MOUSELAST = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;

// Clipboard editing.
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;

// The first private message of a window class, and of an application.
inline constexpr UINT WM_USER = 0x0400;
// Ids from WM_USER up to 0x7FFF belong to the window class, so two classes may give one id
// different meanings; do not send them to a window of unknown class.
inline constexpr UINT WM_APP = 0x8000;

// WM_SIZE kinds.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Mouse-message flags in wParam: the buttons and keys held during the message.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
// Each flag is a separate bit, so they combine: the left button with Ctrl held is 0x0001 | 0x0008
// = 0x0009. Test with a mask, not for equality.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual-key codes.
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_CANCEL = 0x03;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
// Translation to characters asks for the state of this code and VK_CONTROL, not of the left and
// right variants further down.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
// The ten keypad digits are consecutive, 0x60 to 0x69, ending just before VK_MULTIPLY; the
// character translation subtracts this base to get the digit.
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
// The function keys are consecutive, so the ones between are reached by offset: F5 is VK_F1 + 4 =
// 0x74.
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;

// One message as a queue holds it: its window, id, parameters, time and the cursor point then.
struct MSG {
    // Null for a message posted to a thread rather than a window, and for WM_QUIT. The queue code
    // fills this struct by position, so the order of the fields must not change.
    HWND hwnd;
    UINT message;
    // The meaning depends on the message: a virtual-key code for key messages, the exit code for
    // WM_QUIT.
    WPARAM wParam;
    LPARAM lParam;
    // Milliseconds on the queue's own clock, set when the message is posted, or when retrieval
    // builds it for WM_QUIT and WM_PAINT.
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// Parameter packing as Windows' macros do it: two 16-bit halves, coordinates signed.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    // The first argument takes the low half: MAKELPARAM(2, 3) is 0x00030002.
    return static_cast<LPARAM>(MAKELONG(low, high));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(MAKELONG(low, high));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high) {
    return static_cast<LRESULT>(MAKELONG(low, high));
}
constexpr int GET_X_LPARAM(LPARAM lParam) {
    // The cast to a signed 16-bit type restores negative coordinates, which occur left of or above
    // the origin: 0xFFFB reads as -5, where the plain word would give 65531.
    return static_cast<SHORT>(LOWORD(lParam));
}
constexpr int GET_Y_LPARAM(LPARAM lParam) {
    // Takes the upper half with the same sign handling.
    return static_cast<SHORT>(HIWORD(lParam));
}
// A mouse point packed the way mouse messages carry it, for callers that build messages.
constexpr LPARAM MakePointLParam(int x, int y) {
    // Only the low 16 bits of each coordinate survive, so GET_X_LPARAM and GET_Y_LPARAM give back
    // values from -32768 to 32767 unchanged. For (-5, 10) the halves are 0xFFFB and 0x000A and
    // read back as -5 and 10, but an x of 40000 would come back as -25536.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}
