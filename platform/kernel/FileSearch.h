// The part of the kernel's file API the module calls: listing a folder (FindFirstFileA,
// FindNextFileA, FindClose), copying one file (CopyFileA) and the C run-time's _stat. Paths are
// in either form (PathForm.h); names come back as the folder holds them.
#pragma once

#include "platform/base/Types.h"
#include "platform/loader/Module.h"

// The errors of these calls beside those of platform/base/HResult.h.
inline constexpr LONG ERROR_NO_MORE_FILES = 18;
inline constexpr LONG ERROR_FILE_EXISTS = 80;

using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// A symbolic link (Windows' reparse point), reported as such and not as what it points to.
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};

// `pattern` is a folder, a backslash and "*.*" or "*" (every entry, "." and ".." first, as
// Windows lists them) or a name without wildcards. INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the folder is missing.
// Names longer than MAX_PATH - 1 bytes are left out.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE search);

// Copies a regular file whole (through a temporary beside the target, so a failed copy leaves
// the target as it was); with failIfExists an existing target fails with ERROR_FILE_EXISTS.
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists);

// The fields of the C run-time's struct _stat the module reads, named apart from the function
// (a struct and function of one name warn here); the times are left out (the POSIX
// headers define their names as macros).
struct _stat_record {
    std::uint64_t st_size;
    DWORD st_mode;
};
inline constexpr DWORD _S_IFDIR = 0x4000;
inline constexpr DWORD _S_IFREG = 0x8000;
// 0 and the entry's size and kind (_S_IFDIR, _S_IFREG or 0 for anything else); -1 when there
// is none.
int _stat(LPCSTR path, _stat_record* status);
