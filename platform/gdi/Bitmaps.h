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

// Device-independent bitmaps.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;
inline constexpr DWORD CBM_INIT = 0x04;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom up; negative: top down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(RGBQUAD) == 4 &&
              sizeof(BITMAPFILEHEADER) == 14);

// Copies a rectangle from one context to another (the same one too, overlapping or not) with a
// ternary raster operation; the pattern is the destination's brush. Operations that take no
// source ignore `source`. A monochrome source is coloured by the destination's text (0) and
// background (1) colours; a colour source going into a monochrome bitmap turns white where it
// has the source's background colour and black elsewhere.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);
// The same, scaled: each destination pixel takes the source pixel under its centre (every
// stretch mode samples so); a negative width or height mirrors.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// Pixels of a DIB (1, 4, 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS, bottom up or top down)
// scaled into a rectangle; the source rectangle of a bottom-up DIB is measured from its lower
// left corner, as on Windows. Returns the number of source rows, 0 on failure (a bad header,
// a colour table of palette indices, a compressed DIB). The rows are taken to be as long as the
// header says, as on Windows: the caller owns that promise.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);

// A DIB's rows into a bitmap, from scan line `start` (counted from the DIB's bottom row for a
// bottom-up DIB); returns the lines set.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// A bitmap's rows as a 24- or 32-bit DIB (or 1-bit with a black and white colour table); with
// null bits, fills in the header (its bit count, when 0, from the bitmap) and returns 1.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage);
// A bitmap compatible with the context of the header's size, set from the DIB with CBM_INIT.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

using HANDLE = void*;

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

// A 24-bit DIB section: a bitmap whose rows the caller reads and writes in place through *bits,
// bottom up or top down as the header says, while contexts draw into the same rows. Other
// depths, file-mapping sections and null headers give null (and *bits null). GetObject with
// the size of a DIBSECTION describes it as one; its BITMAP's bmBits is the rows.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
