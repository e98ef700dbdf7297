// The part of the Windows API that loads bitmaps from a module's resources: LoadBitmap makes a
// bitmap in the screen's format (24 bits here) from the module's RT_BITMAP resource, a DIB as
// the resource compiler keeps it (header, colours, pixels, no file header).
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/loader/Module.h"

// Null for a missing resource, for a null module (system bitmaps are not offered) and for a
// resource whose header, colours or rows are not all there.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

namespace resources {
// A bitmap from a packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER, colours, rows), checked
// against its size first; null when it does not hold what its header says.
HBITMAP BitmapFromPackedDib(const BYTE* bytes, size_t size);
}  // namespace resources
