// The part of the Windows clipboard API the module and its dialogs call, inside the process:
// one clipboard shared by every copy of the platform, holding global-memory blocks by format.
// Text converts between CF_TEXT (the ANSI code page) and CF_UNICODETEXT on request.
#pragma once

#include "platform/base/Types.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Handles.h"

using HANDLE = void*;

// Standard formats, with Windows' values.
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_ENHMETAFILE = 14;
inline constexpr UINT CF_HDROP = 15;
inline constexpr UINT CF_LOCALE = 16;

// Fails while another window (or the null owner) has it open; a second open by the same
// window succeeds.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees what it held; the opener becomes the owner. Needs the clipboard open.
BOOL EmptyClipboard();
// Takes over a global-memory block (the caller frees it no more) and answers it. Fails when
// the clipboard is not open, or when it was emptied while opened by no window, as on Windows.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block of that format (the clipboard's own: read it, do not free it); needs it open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// Formats in the order they were set; 0 after the last one.
UINT EnumClipboardFormats(UINT format);
// The same name (in any case) gives the same id, from 0xC000 up.
UINT RegisterClipboardFormatA(LPCSTR name);
UINT RegisterClipboardFormatW(LPCWSTR name);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
