// The part of the GDI's palette API the module calls: logical palettes made from colour tables.
// Every context here is 24-bit, so selecting and realising a palette changes no colour.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// A palette of 1 to 1024 entries, read from the caller's LOGPALETTE (version 0x300); null
// otherwise. The stock DEFAULT_PALETTE holds Windows' 20 system colours.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Entries from `start`; with null entries, the palette's size. Returns the entries copied.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
