// The 24-bit pixel surface behind window device contexts and bitmaps.
#include "platform/gdi/PixelSurface.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores 24-bit pixels in one padded block of bytes and offers bounds-checked access, filling and
// resizing. A size is checked before storage is made: Make answers a bad one with null, while the
// constructor falls back to an empty surface. Pixel work goes through Row, which hides whether
// rows lie top down or bottom up.
bool SizeAllowed(LONG width, LONG height) {
    if (width < 0 || height < 0)
        return false;
    // Multiplied as long long, since 65536 x 65536 would overflow a 32-bit LONG. A side of zero is
    // allowed.
    return static_cast<long long>(width) * height <= PixelSurface::kMaxPixels;
}

// Covers [from, to) without any bounds check; callers clip first.
void FillRow(BYTE* row, LONG from, LONG to, COLORREF colour) {
    for (LONG x = from; x < to; ++x) {
        row[x * 3] = GetBValue(colour);
        row[x * 3 + 1] = GetGValue(colour);
        row[x * 3 + 2] = GetRValue(colour);
    }
}

}  // namespace

std::shared_ptr<PixelSurface> PixelSurface::Make(LONG width, LONG height, COLORREF fill) {
    if (!SizeAllowed(width, height))
        return nullptr;
    return std::make_shared<PixelSurface>(width, height, fill);
}

std::shared_ptr<PixelSurface> PixelSurface::MakeBottomUp(LONG width, LONG height) {
    std::shared_ptr<PixelSurface> surface = Make(width, height);
    // The rows can be turned round after filling because they are all black alike.
    if (surface)
        surface->bottomUp_ = true;
    return surface;
}

PixelSurface::PixelSurface(LONG width, LONG height, COLORREF fill) {
    if (!SizeAllowed(width, height))
        width = height = 0;
    width_ = width;
    height_ = height;
    // A row 5 pixels wide takes 15 bytes of colour and is padded to 16.
    stride_ = StrideFor(width);
    pixels_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
    if (fill != RGB(0, 0, 0))
        Fill(fill);
}

COLORREF PixelSurface::Pixel(LONG x, LONG y) const {
    if (!Contains(x, y))
        return CLR_INVALID;
    const BYTE* p = Row(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
}

void PixelSurface::SetPixel(LONG x, LONG y, COLORREF colour) {
    if (!Contains(x, y))
        return;
    FillRow(Row(y), x, x + 1, colour);
}

void PixelSurface::Fill(COLORREF colour) {
    for (LONG y = 0; y < height_; ++y)
        FillRow(Row(y), 0, width_, colour);
}

// Going from 100 x 50 to 80 x 60 keeps 80 x 50 pixels and fills ten new rows. The storage is
// replaced, so pointers from Row or Data do not survive a successful call.
bool PixelSurface::Resize(LONG width, LONG height, COLORREF fill) {
    if (!SizeAllowed(width, height))
        return false;
    PixelSurface resized(width, height, fill);
    // The row order must be set before copying, or Row would place the kept rows for a top-down
    // surface.
    resized.bottomUp_ = bottomUp_;
    const LONG keptWidth = std::min(width, width_);
    const LONG keptHeight = std::min(height, height_);
    for (LONG y = 0; y < keptHeight; ++y)
        std::memcpy(resized.Row(y), Row(y), static_cast<size_t>(keptWidth) * 3);
    *this = std::move(resized);
    return true;
}
