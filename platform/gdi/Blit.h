// Inside the GDI: the one scaler behind BitBlt, StretchBlt and the DIB calls, and the reading of
// DIB rows. Not for callers outside platform/gdi.
#pragma once

#include <optional>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"

namespace gdi {

// Source pixels for a blit: a copy of the part of the source that the source rectangle covers.
struct SourcePixels {
    PixelSurface pixels{0, 0, 0};
    RECT rect{0, 0, 0, 0};  // where `pixels` lies in the source's own coordinates
    bool mono = false;
    COLORREF background = RGB(255, 255, 255);  // the source context's, for colour to mono
};

// A rectangle of a context's pixels (its own coordinates), cut to what the context can reach.
SourcePixels CopySource(const DeviceContext& dc, LONG x, LONG y, LONG width, LONG height);

// Scales source rectangle (sx, sy, sw, sh) onto destination rectangle (x, y, w, h), both given
// with signed extents (negative mirrors), with the ternary raster operation.
bool Stretch(DeviceContext& destination, LONG x, LONG y, LONG w, LONG h, const SourcePixels& source,
             LONG sx, LONG sy, LONG sw, LONG sh, DWORD rop);

// A checked view of a DIB's header, colour table and rows.
class DibView {
public:
    // Empty when the header is not one this layer reads.
    static std::optional<DibView> Open(const BITMAPINFO* info, const void* bits, UINT usage);

    LONG Width() const { return width_; }
    LONG Height() const { return height_; }
    bool TopDown() const { return topDown_; }
    LONG Stride() const { return stride_; }
    // The colour of a pixel, with y counted from the top.
    COLORREF At(LONG x, LONG y) const;
    // The bytes of a row, with y counted from the top.
    const BYTE* Row(LONG y) const;

private:
    const BITMAPINFO* info_ = nullptr;
    const BYTE* bits_ = nullptr;
    LONG width_ = 0;
    LONG height_ = 0;
    LONG stride_ = 0;
    WORD bitCount_ = 0;
    bool topDown_ = false;
    DWORD masks_[3] = {0, 0, 0};
    DWORD colours_ = 0;
};

// Row bytes of a DIB of that width and depth, or -1 when it would not fit 32 bits.
LONG DibStride(LONG width, WORD bitCount);

}  // namespace gdi
