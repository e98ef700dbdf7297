// Copies between contexts, scaled or not, with ternary raster operations.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Raster.h"

namespace gdi {
namespace {

// Copies pixels between contexts in two stages: CopySource takes a clipped snapshot of the source,
// then Stretch samples it and combines it with the brush and the destination. BitBlt is StretchBlt
// with equal sizes, and StretchBlt checks handles and coordinates before either stage. The
// operation code is a truth table indexed by pattern, source and destination bits, and this test
// compares its source-set half with its source-clear half: 0xCC gives 0x33 against 0, so it needs
// a source, while 0xF0 gives 0x30 twice and does not.
bool UsesSource(BYTE code) {
    return ((code >> 2) & 0x33u) != (code & 0x33u);
}

// The same test for the pattern, which selects the high or low four bits: 0xF0 compares 15 with 0
// and uses it, 0xCC compares 12 with 12 and does not.
bool UsesPattern(BYTE code) {
    return ((code >> 4) & 0x0Fu) != (code & 0x0Fu);
}

bool Monochrome(const DeviceContext& dc) {
    return dc.Memory() && dc.state.bitmap && dc.state.bitmap->bitsPixel == 1;
}

// The threshold is an average of 128 per channel: grey 128 sums to 384 and turns white, grey 127
// sums to 381 and turns black. Pure red sums to 255, so it is black.
COLORREF NearestMono(COLORREF colour) {
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) >= 384 ? RGB(255, 255, 255)
                                                                            : RGB(0, 0, 0);
}

// Takes 64 bits so that a start plus an extent can be tested before it is narrowed to LONG.
bool InRange64(long long value) {
    return value >= -kCoordinateLimit && value <= kCoordinateLimit;
}

}  // namespace

SourcePixels CopySource(const DeviceContext& dc, LONG x, LONG y, LONG width, LONG height) {
    SourcePixels source;
    source.mono = Monochrome(dc);
    // The top byte is masked off because Stretch compares this value with plain pixel colours.
    source.background = dc.state.bkColor & 0x00FFFFFFu;
    const PixelSurface* target = dc.Target();
    if (target == nullptr)
        return source;
    const RECT clip = dc.Clip();
    // A negative extent reaches back from the start: x 20 with width -10 covers 10 up to, but not
    // including, 20.
    const RECT wanted{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                      std::max(y, y + height)};
    const RECT cut{std::max(wanted.left, clip.left), std::max(wanted.top, clip.top),
                   std::min(wanted.right, clip.right), std::min(wanted.bottom, clip.bottom)};
    // The rectangle stays empty here, so Stretch finds each source pixel out of reach and leaves
    // the destination as it was.
    if (cut.right <= cut.left || cut.bottom <= cut.top)
        return source;
    source.rect = cut;
    source.pixels = PixelSurface(cut.right - cut.left, cut.bottom - cut.top, 0);
    const POINT origin = dc.Origin();
    // Clip and rect are in the context's coordinates; adding the origin gives the surface's own,
    // at 3 bytes a pixel.
    for (LONG row = cut.top; row < cut.bottom; ++row)
        std::copy_n(target->Row(row + origin.y) + static_cast<size_t>(cut.left + origin.x) * 3,
                    static_cast<size_t>(cut.right - cut.left) * 3,
                    source.pixels.Row(row - cut.top));
    return source;
}

bool Stretch(DeviceContext& dc, LONG x, LONG y, LONG w, LONG h, const SourcePixels& source, LONG sx,
             LONG sy, LONG sw, LONG sh, DWORD rop) {
    PixelSurface* target = dc.Target();
    if (target == nullptr)
        return false;
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFFu);
    const bool withSource = UsesSource(code);
    const bool withPattern = UsesPattern(code);
    // An empty rectangle counts as success with nothing drawn, and returning here also keeps the
    // divisions below from dividing by zero.
    if (w == 0 || h == 0 || (withSource && (sw == 0 || sh == 0)))
        return true;
    const LONG width = std::abs(w), height = std::abs(h);
    const LONG sourceWidth = std::abs(sw), sourceHeight = std::abs(sh);
    const LONG left = std::min(x, x + w), top = std::min(y, y + h);
    const LONG sourceLeft = std::min(sx, sx + sw), sourceTop = std::min(sy, sy + sh);
    // Two negative extents cancel out, so the image is mirrored only when the signs differ.
    const bool mirrorX = (w < 0) != (sw < 0);
    const bool mirrorY = (h < 0) != (sh < 0);
    const RECT clip = dc.Clip();
    // Clipping limits the loops but not the scaling, which still measures from left and top, so a
    // partly hidden blit samples the same pixels as a full one.
    const LONG fromX = std::max(left, clip.left), toX = std::min(left + width, clip.right);
    const LONG fromY = std::max(top, clip.top), toY = std::min(top + height, clip.bottom);
    const POINT origin = dc.Origin();
    const bool mono = Monochrome(dc);
    const Brush* brush = dc.state.brush.get();
    for (LONG row = fromY; row < toY; ++row) {
        // The source row under the centre of this destination row.
        const long long i = row - top;
        // Doubling both sides keeps the half-pixel centre in integers. Two source rows over four
        // give 0, 0, 1, 1; four over two give 1 and 3.
        long long j = withSource ? (2 * i + 1) * sourceHeight / (2LL * height) : 0;
        if (mirrorY)
            j = sourceHeight - 1 - j;
        const LONG sourceRow = sourceTop + static_cast<LONG>(j);
        // Rows the snapshot lacks leave the destination untouched instead of painting it black.
        if (withSource && (sourceRow < source.rect.top || sourceRow >= source.rect.bottom))
            continue;
        BYTE* out = target->Row(row + origin.y);
        for (LONG column = fromX; column < toX; ++column) {
            COLORREF s = 0;
            if (withSource) {
                const long long c = column - left;
                long long k = (2 * c + 1) * sourceWidth / (2LL * width);
                if (mirrorX)
                    k = sourceWidth - 1 - k;
                const LONG sourceColumn = sourceLeft + static_cast<LONG>(k);
                if (sourceColumn < source.rect.left || sourceColumn >= source.rect.right)
                    continue;
                s = source.pixels.Pixel(sourceColumn - source.rect.left,
                                        sourceRow - source.rect.top);
                // Between monochrome and colour the source is translated before the raster
                // operation: black becomes the destination's text colour and the rest its
                // background colour, or, going the other way, the source's background turns white
                // and the rest black.
                if (source.mono && !mono)
                    s = (s == RGB(0, 0, 0) ? dc.state.textColor : dc.state.bkColor) & 0x00FFFFFFu;
                else if (!source.mono && mono)
                    s = s == source.background ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
            COLORREF p = 0;
            // With no brush, or when BrushColour returns false, the pattern counts as 0.
            if (withPattern && brush != nullptr &&
                !BrushColour(dc, *brush, column + origin.x, row + origin.y, p))
                p = 0;
            BYTE* pixel = out + static_cast<size_t>(column + origin.x) * 3;
            // A plain copy needs neither the pattern nor the old pixel, so it skips Rop3.
            if (code == 0xCC) {
                pixel[0] = GetBValue(s);
                pixel[1] = GetGValue(s);
                pixel[2] = GetRValue(s);
            } else {
                pixel[0] = Rop3(code, GetBValue(p), GetBValue(s), pixel[0]);
                pixel[1] = Rop3(code, GetGValue(p), GetGValue(s), pixel[1]);
                pixel[2] = Rop3(code, GetRValue(p), GetRValue(s), pixel[2]);
            }
            // Rounds the result to pure black or white, which keeps a monochrome surface to those
            // two values whatever the brush or operation produced.
            if (mono) {
                const COLORREF shown = NearestMono(RGB(pixel[2], pixel[1], pixel[0]));
                pixel[0] = pixel[1] = pixel[2] = GetRValue(shown);
            }
        }
    }
    return true;
}

}  // namespace gdi

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    auto dc = gdi::FindDc(destination);
    if (!dc)
        return FALSE;
    // Both ends of each extent are checked, so the LONG sums in CopySource and Stretch stay within
    // the limit. The source numbers are checked even when the operation takes no source.
    for (long long value :
         {static_cast<long long>(x), static_cast<long long>(y), static_cast<long long>(x) + width,
          static_cast<long long>(y) + height, static_cast<long long>(sourceX),
          static_cast<long long>(sourceY), static_cast<long long>(sourceX) + sourceWidth,
          static_cast<long long>(sourceY) + sourceHeight})
        if (!gdi::InRange64(value))
            return FALSE;
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFFu);
    gdi::SourcePixels pixels;
    // The source handle is looked up only when the operation reads it, so a pattern fill may pass
    // a null one.
    if (gdi::UsesSource(code)) {
        auto from = gdi::FindDc(source);
        if (!from)
            return FALSE;
        // A copy first, so that a context copying onto itself reads what was there before.
        pixels = gdi::CopySource(*from, sourceX, sourceY, sourceWidth, sourceHeight);
    }
    return gdi::Stretch(*dc, x, y, width, height, pixels, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop)
               ? TRUE
               : FALSE;
}

// Equal sizes make the scaling an identity, as (2i + 1) * h / 2h is i in integers, and the shared
// sign means a negative size never mirrors here.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height,
                      rop);
}
