// The handles of the GDI (device contexts and drawing objects), declared once for every header
// that passes them. Their values are issued by the platform and looked up in its one table for
// the process, never pointers to the objects behind them, so a stale handle fails cleanly.
#pragma once

#include "platform/base/Types.h"

struct HDC__;
using HDC = HDC__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HRGN__;
using HRGN = HRGN__*;

// Any drawing object: every typed handle converts to it, as SelectObject and DeleteObject take it.
using HGDIOBJ = void*;

// Object kinds GetObjectType reports, with Windows' values.
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_MEMDC = 10;
inline constexpr DWORD OBJ_EXTPEN = 11;
