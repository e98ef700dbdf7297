// The part of the Windows resource API the module calls: finding, loading and sizing a
// resource of a module (code module or data-only resource file) and loading strings from
// its string table.
#pragma once

#include "platform/base/Types.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/loader/Module.h"

struct HRSRC__;
using HRSRC = HRSRC__*;

// Numeric resource ids travel in the pointer, as on Windows.
inline LPWSTR MAKEINTRESOURCEW(WORD id) {
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}
inline LPSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(id));
}
template <typename Char>
inline bool IS_INTRESOURCE(const Char* name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

inline LPWSTR const RT_CURSOR = MAKEINTRESOURCEW(1);
inline LPWSTR const RT_BITMAP = MAKEINTRESOURCEW(2);
inline LPWSTR const RT_MENU = MAKEINTRESOURCEW(4);
inline LPWSTR const RT_DIALOG = MAKEINTRESOURCEW(5);
inline LPWSTR const RT_STRING = MAKEINTRESOURCEW(6);
inline LPWSTR const RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);

// Names and types are numbers (MAKEINTRESOURCE), "#123", or texts matched in any case.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// Copies string `id` (cut to size - 1 characters, terminated) and returns its length; 0
// when missing. With size 0, *buffer receives a read-only pointer to the text itself.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// The same in the ANSI code page; the length is in bytes, and a size of 0 is refused (0).
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
