// The part of the Windows code-page API the module calls: conversions between 8-bit text and
// UTF-16 for the ANSI code page (Windows-1252 here, one byte per character) and UTF-8.
#pragma once

#include "platform/base/Types.h"

using LPBOOL = BOOL*;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF8 = 65001;
// The code page the ANSI calls stand for on this platform.
inline constexpr UINT CP_WINDOWS_1252 = 1252;

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

UINT GetACP();

// Windows' argument rules: a source length of -1 converts up to and including the terminator
// (which then counts in the result); an output size of 0 asks for the size; a buffer too small
// fails (0) with ERROR_INSUFFICIENT_BUFFER and is left as it was. Every failure returns 0 and
// sets the thread's last error.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR target,
                        int targetChars);

// Characters outside Windows-1252 become the default character ("?" unless one is given) and set
// *usedDefaultChar; there is no best-fit mapping to look-alike letters. UTF-8 takes neither a
// default character nor the flag pointer (ERROR_INVALID_PARAMETER), as on Windows.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceChars, LPSTR target,
                        int targetBytes, LPCSTR defaultChar, LPBOOL usedDefaultChar);
