// The part of the GDI's bitmap API the module calls: device-dependent bitmaps (24-bit colour or
// monochrome) that memory contexts draw into, their bits, and device-independent bitmaps copied
// to and from them.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
using LPBITMAP = BITMAP*;

// A bitmap of that size: 1 bit per pixel is monochrome, anything else is kept as 24-bit colour
// and reports 24 bits (a 32-bit one reports 32). The bits, when given, are rows as
// GetBitmapBits returns them (each a multiple of 2 bytes, top down). Null for a size outside
// 1 to 8192 x 8192, more than one plane, or an unknown bit count.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* description);
// A bitmap in the context's format: colour, or monochrome when the context is a memory context
// with a monochrome bitmap selected (as a fresh one has). Black pixels.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// The bitmap's rows as BITMAP describes them (bmWidthBytes each, top down), at most `bytes`;
// the bytes copied, 0 for a bad handle.
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits);
