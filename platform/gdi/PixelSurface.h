// A 24-bit pixel surface: what a window's device context or a bitmap draws into. Rows run top
// down, each pixel blue, green, red, each row padded to a multiple of 4 bytes, so a row can be
// handed out as a top-down DIB row. Windows and bitmaps share one through std::shared_ptr.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"

class PixelSurface {
public:
    // The largest surface made, in pixels (a 8192 x 8192 bitmap); larger asks give nothing.
    static constexpr LONG kMaxPixels = 8192L * 8192L;

    // A surface of that size filled with `fill`; null when a side is negative or the surface
    // would be larger than kMaxPixels.
    static std::shared_ptr<PixelSurface> Make(LONG width, LONG height,
                                              COLORREF fill = RGB(0, 0, 0));

    PixelSurface(LONG width, LONG height, COLORREF fill);
    // A surface whose rows lie in memory bottom up, as a bottom-up DIB's do: Row(y) still counts
    // y from the top, and Data() is the bottom row. Only bitmaps made as DIB sections have them.
    static std::shared_ptr<PixelSurface> MakeBottomUp(LONG width, LONG height);

    LONG Width() const { return width_; }
    LONG Height() const { return height_; }
    // Bytes from one row to the next.
    LONG Stride() const { return stride_; }
    BYTE* Row(LONG y) { return pixels_.data() + Stored(y) * Ustride(); }
    const BYTE* Row(LONG y) const { return pixels_.data() + Stored(y) * Ustride(); }
    bool TopDown() const { return !bottomUp_; }
    BYTE* Data() { return pixels_.data(); }
    const BYTE* Data() const { return pixels_.data(); }
    bool Contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The colour at a point; CLR_INVALID outside.
    COLORREF Pixel(LONG x, LONG y) const;
    // Sets a point; a point outside is ignored.
    void SetPixel(LONG x, LONG y, COLORREF colour);
    void Fill(COLORREF colour);
    // Changes the size, keeping the pixels both sizes share and filling the new ones; false
    // (and nothing changed) for a size Make refuses.
    bool Resize(LONG width, LONG height, COLORREF fill = RGB(0, 0, 0));

    // Bytes of one row of that width.
    static LONG StrideFor(LONG width) { return (width * 3 + 3) & ~3; }

private:
    size_t Ustride() const { return static_cast<size_t>(stride_); }
    size_t Stored(LONG y) const { return static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y); }

    LONG width_ = 0;
    LONG height_ = 0;
    LONG stride_ = 0;
    bool bottomUp_ = false;
    std::vector<BYTE> pixels_;
};
