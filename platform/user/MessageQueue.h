// The part of the Windows message API the module, its dialogs and the stand-in host call:
// sending (a direct call of the window procedure), posting to the queue of the window's thread,
// retrieving and dispatching, and the default window procedure. Headless: nothing but posted
// messages, WM_PAINT for windows with an update region and WM_QUIT ever reaches a queue, so
// GetMessage on an empty queue answers as WM_QUIT does instead of waiting for ever.
#pragma once

#include "platform/base/Types.h"
#include "platform/user/Handles.h"
#include "platform/user/Messages.h"

// PeekMessage removal flags.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Sending calls the procedure at once and returns its answer; a handle that is not a window
// answers 0 and sets ERROR_INVALID_WINDOW_HANDLE. Text messages (WM_SETTEXT, WM_GETTEXT,
// WM_GETTEXTLENGTH) are converted when the procedure's width differs from the caller's.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posting queues the message for the window's thread (a null window: the caller's thread).
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Retrieval for the caller's thread: posted messages first in order, then WM_QUIT when asked
// for, then WM_PAINT for a window with an update region. A window filter takes that window and
// its descendants; (HWND)-1 takes only messages posted without a window. Messages taken out of
// the queue update the key state (WM_KEYDOWN, WM_KEYUP and their system forms).
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Answers 0 for WM_QUIT and also when nothing is left to retrieve (message is then WM_QUIT),
// -1 for a window filter that is not a window, and TRUE otherwise.
BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Posts WM_CHAR for a key down of a character key, as typed with the key state then held.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
// The cursor position (screen, packed as in lParam) and time of the message last retrieved.
DWORD GetMessagePos();
LONG GetMessageTime();

// The default handling: WM_NCCREATE answers TRUE; WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH keep
// the window's text; WM_CLOSE destroys the window; WM_PAINT validates; WM_ERASEBKGND fills the
// client area with the class brush; WM_SETCURSOR asks the parent first and then sets the class
// cursor over the client area; WM_CONTEXTMENU and WM_MOUSEWHEEL go up to the parent; everything
// else answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a procedure kept from subclassing (a null one answers 0).
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
