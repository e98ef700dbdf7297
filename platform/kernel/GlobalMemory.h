// The part of the Windows global-memory API the module and the clipboard call: blocks with a
// handle, a lock count and a size. Fixed blocks are their own handle, as on Windows; movable
// ones have a handle apart from their bytes. One table for the process, shared by every copy of
// the platform in it, so a block handed over (to the clipboard, say) stays valid for all.
#pragma once

#include "platform/base/Types.h"

using HGLOBAL = void*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
inline constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

// Null (ERROR_NOT_ENOUGH_MEMORY) when the block cannot be had. A size of 0 gives a block of
// no bytes (Windows gives a discarded movable block; nothing here reads that difference).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Keeps the bytes that both sizes share; null and the block unchanged when it cannot grow.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The block's bytes, counting one lock more; null for a handle that is not a block.
LPVOID GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while locks remain, FALSE (last error NO_ERROR) at the last one,
// and FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success; the handle itself when it is not a block.
HGLOBAL GlobalFree(HGLOBAL block);
// The size asked for; 0 for a handle that is not a block.
SIZE_T GlobalSize(HGLOBAL block);
// The handle of a block from its bytes (what GlobalLock returned).
HGLOBAL GlobalHandle(LPCVOID bytes);
