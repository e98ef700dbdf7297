// Lines and shapes: each call marks what it covers and paints it once (Raster.h).
#include "platform/gdi/Drawing.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/Raster.h"

namespace {

using gdi::Coverage;

// Turns the shape calls into pixels in two stages: a call looks up the device context, rejects bad
// arguments, marks the pixels it covers in a Coverage built from the context's clip and the
// figure's bounds, and hands that to gdi::Paint. Pen and brush pixels share the one coverage, so
// fill and outline are painted together. DrawPath carries the lines and Polygon, PaintRect the
// brush-only rectangles. The current position lives in the context's state, and the line calls
// move it only after the drawing has succeeded.
bool AllInRange(const POINT* points, size_t count) {
    return std::all_of(points, points + count, [](const POINT& p) { return gdi::InRange(p); });
}

bool PenDraws(const gdi::DeviceContext& dc) {
    return dc.state.pen && (dc.state.pen->style & PS_STYLE_MASK) != PS_NULL;
}

bool BrushFills(const gdi::DeviceContext& dc) {
    return dc.state.brush && dc.state.brush->style != BS_NULL;
}

// How far the pen may reach beyond the points themselves. Callers grow the figure's bounds by it
// before building the coverage, since a wide line drawn along the edge would otherwise be cut off
// at the bounds.
LONG Margin(const gdi::DeviceContext& dc) {
    return dc.state.pen ? gdi::PenWidth(*dc.state.pen) : 1;
}

// Lines through at least two points, closed and filled for polygons.
BOOL DrawPath(HDC handle, const POINT* points, size_t count, bool closed, bool filled) {
    auto dc = gdi::FindDc(handle);
    // The range test has to come before BoundsOf, which works on the same coordinates. It passes
    // for an empty array, so counts of 0 and 1 are left to the next test.
    if (!dc || points == nullptr || !AllInRange(points, count))
        return FALSE;
    if (count < 2)
        return FALSE;
    Coverage coverage(dc->Clip(), gdi::BoundsOf(points, static_cast<int>(count), Margin(*dc)));
    // A figure with nothing visible skips the marking but still counts as success, so LineTo moves
    // the current position even when the whole line is clipped away.
    if (!coverage.Empty()) {
        if (filled && BrushFills(*dc))
            gdi::MarkPolygonFill(coverage, points, static_cast<int>(count), dc->state.polyFillMode,
                                 gdi::kBrush);
        if (dc->state.pen)
            gdi::MarkPath(coverage, *dc->state.pen, points, static_cast<int>(count), closed);
        gdi::Paint(*dc, coverage);
    }
    return TRUE;
}

// Puts the corners in order so that callers can pass them either way round: (10, 20, 4, 8) becomes
// {4, 8, 10, 20}. Equal edges stay equal, which leaves an empty box for the caller to handle.
RECT Normalized(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// The box grown by `by` on every side (shrunk when it is negative).
RECT Outset(const RECT& box, LONG by) {
    // Nothing stops the edges from crossing: a box from 0 to 4 shrunk by 3 gets left 3 and right
    // 1. Callers that pass a negative value must test for this.
    return RECT{box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// The gdi:: prefix is needed, because inside this function the plain name finds only this RECT
// overload.
bool InRange(const RECT& rect) {
    return gdi::InRange(rect.left) && gdi::InRange(rect.top) && gdi::InRange(rect.right) &&
           gdi::InRange(rect.bottom);
}

// A brush-only rectangle with the raster operation given.
BOOL PaintRect(HDC handle, const RECT& rect, const gdi::Brush* brush, int rop) {
    auto dc = gdi::FindDc(handle);
    if (!dc || !InRange(rect))
        return FALSE;
    Coverage coverage(dc->Clip(), rect);
    // Rows come from the coverage's own box, while the columns are passed as the caller gave them.
    // The right end of a span is exclusive.
    for (LONG y = coverage.Box().top; y < coverage.Box().bottom; ++y)
        coverage.Span(y, rect.left, rect.right, gdi::kBrush);
    gdi::Paint(*dc, coverage, brush, rop);
    return TRUE;
}

// Returns a shared pointer, so the caller holds the brush for as long as it paints with it.
std::shared_ptr<gdi::Brush> BlackBrush() {
    return gdi::FindAs<gdi::Brush>(GetStockObject(BLACK_BRUSH), OBJ_BRUSH);
}

}  // namespace

// Stores the position without a range test. A position beyond the limit shows up later, when
// LineTo or PolylineTo passes it to DrawPath and fails.
BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, LPPOINT position) {
    auto dc = gdi::FindDc(handle);
    if (!dc || position == nullptr)
        return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return FALSE;
    const POINT line[2] = {dc->state.position, POINT{x, y}};
    // On failure the current position stays where it was, so a later LineTo starts from the same
    // point.
    if (!DrawPath(handle, line, 2, false, false))
        return FALSE;
    dc->state.position = line[1];
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    // A negative count would become a huge size_t in the cast below. Counts of 0 and 1 are turned
    // down by DrawPath.
    if (count < 0)
        return FALSE;
    return DrawPath(dc, points, static_cast<size_t>(count), false, false);
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
    auto dc = gdi::FindDc(handle);
    if (!dc || points == nullptr || count == 0 || count > 0x7FFFFFFFu)
        return FALSE;
    std::vector<POINT> path;
    // One more slot for the current position, which becomes the first vertex. A single point is
    // therefore enough here: count 1 gives the two points DrawPath asks for.
    path.reserve(count + 1);
    path.push_back(dc->state.position);
    path.insert(path.end(), points, points + count);
    if (!DrawPath(handle, path.data(), path.size(), false, false))
        return FALSE;
    dc->state.position = path.back();
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    if (count < 2)
        return FALSE;
    return DrawPath(dc, points, static_cast<size_t>(count), true, true);
}

BOOL PolyPolygon(HDC handle, const POINT* points, const INT* counts, int polygons) {
    auto dc = gdi::FindDc(handle);
    if (!dc || points == nullptr || counts == nullptr || polygons <= 0)
        return FALSE;
    // The points of all polygons lie end to end in one array, so its length is the sum of the
    // counts: {3, 4} means 7 points, with the second polygon starting at index 3. One polygon with
    // fewer than two points fails the call before anything is drawn.
    size_t total = 0;
    for (int p = 0; p < polygons; ++p) {
        if (counts[p] < 2)
            return FALSE;
        total += static_cast<size_t>(counts[p]);
    }
    if (!AllInRange(points, total))
        return FALSE;
    Coverage coverage(dc->Clip(), gdi::BoundsOf(points, static_cast<int>(total), Margin(*dc)));
    if (coverage.Empty())
        return TRUE;
    // The polygons are filled in one call rather than one by one, so the fill mode can act across
    // them; with ALTERNATE, an inner polygon can leave a hole in an outer one.
    if (BrushFills(*dc))
        gdi::MarkPolyPolygonFill(coverage, points, counts, polygons, dc->state.polyFillMode,
                                 gdi::kBrush);
    if (dc->state.pen) {
        // Each outline is closed on its own, with start stepping through the shared array, so no
        // line joins one polygon to the next.
        size_t start = 0;
        for (int p = 0; p < polygons; ++p) {
            gdi::MarkPath(coverage, *dc->state.pen, points + start, counts[p], true);
            start += static_cast<size_t>(counts[p]);
        }
    }
    gdi::Paint(*dc, coverage);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    auto dc = gdi::FindDc(handle);
    RECT box = Normalized(left, top, right, bottom);
    if (!dc || !InRange(box))
        return FALSE;
    if (box.right == box.left || box.bottom == box.top)
        return TRUE;
    Coverage coverage(dc->Clip(), Outset(box, Margin(*dc)));
    if (coverage.Empty())
        return TRUE;
    const bool fill = BrushFills(*dc);
    if (!PenDraws(*dc)) {
        // Without a pen the fill stops one pixel earlier: a box from 0 to 10 gets rows and columns
        // 0 to 8.
        if (fill)
            for (LONG y = box.top; y < box.bottom - 1; ++y)
                coverage.Span(y, box.left, box.right - 1, gdi::kBrush);
        gdi::Paint(*dc, coverage);
        return TRUE;
    }
    const gdi::Pen& pen = *dc->state.pen;
    const LONG width = gdi::PenWidth(pen);
    if ((pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME && width > 1) {
        // The pen's band lies inside the box.
        const RECT inner = Outset(box, -width);
        for (LONG y = box.top; y < box.bottom; ++y) {
            // Rows above or below the inner box are all pen, and so is every row when the band
            // leaves no inner width. For a box from 0 to 10 and a pen of 3, the inner box runs
            // from 3 to 7: rows 0 to 2 and 7 to 9 are solid, the others have pen, four brush
            // pixels, pen.
            const bool band = y < inner.top || y >= inner.bottom || inner.left >= inner.right;
            if (band) {
                coverage.Span(y, box.left, box.right, gdi::kPen);
                continue;
            }
            coverage.Span(y, box.left, inner.left, gdi::kPen);
            coverage.Span(y, inner.right, box.right, gdi::kPen);
            if (fill)
                coverage.Span(y, inner.left, inner.right, gdi::kBrush);
        }
    } else {
        // The path runs through pixels, so the exclusive right and bottom edges become right - 1
        // and bottom - 1. A box from 0 to 10 has its corners at 0 and 9 and its brush on 1 to 8.
        const POINT corners[4] = {{box.left, box.top},
                                  {box.right - 1, box.top},
                                  {box.right - 1, box.bottom - 1},
                                  {box.left, box.bottom - 1}};
        if (fill)
            for (LONG y = box.top + 1; y < box.bottom - 1; ++y)
                coverage.Span(y, box.left + 1, box.right - 1, gdi::kBrush);
        gdi::MarkPath(coverage, pen, corners, 4, true);
        // A box one pixel wide or high is a single line, which a closed path would leave open.
        if (width == 1 && (box.right - box.left == 1 || box.bottom - box.top == 1))
            for (LONG y = box.top; y < box.bottom; ++y)
                coverage.Span(y, box.left, box.right, gdi::kPen);
    }
    gdi::Paint(*dc, coverage);
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    auto dc = gdi::FindDc(handle);
    RECT box = Normalized(left, top, right, bottom);
    if (!dc || !InRange(box))
        return FALSE;
    const bool outlined = PenDraws(*dc);
    LONG width = outlined ? gdi::PenWidth(*dc->state.pen) : 1;
    if (outlined && (dc->state.pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME && width > 1) {
        // Moves the outline's path inward by half the pen, rounded down: a pen of 5 gives 2.
        const LONG inset = width / 2;
        box = Outset(box, -inset);
    }
    // Catches both a box that was empty from the start and one that the inset turned inside out,
    // such as a width of 4 with a pen of 10.
    if (box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    Coverage coverage(dc->Clip(), Outset(box, width));
    if (coverage.Empty())
        return TRUE;
    gdi::MarkEllipse(coverage, box, width, outlined, BrushFills(*dc));
    gdi::Paint(*dc, coverage);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
    auto brush = gdi::FindAs<gdi::Brush>(handle, OBJ_BRUSH);
    if (rect == nullptr || !brush)
        return 0;
    return PaintRect(dc, *rect, brush.get(), R2_COPYPEN);
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    auto dc = gdi::FindDc(handle);
    auto brush = gdi::FindAs<gdi::Brush>(brushHandle, OBJ_BRUSH);
    if (!dc || rect == nullptr || !brush || !InRange(*rect))
        return 0;
    const RECT& r = *rect;
    // Unlike Rectangle, a reversed rectangle is not put in order; it draws nothing and still
    // reports success.
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    Coverage coverage(dc->Clip(), r);
    for (LONG y = r.top; y < r.bottom; ++y) {
        if (y == r.top || y == r.bottom - 1) {
            coverage.Span(y, r.left, r.right, gdi::kBrush);
        } else {
            // In a rectangle one pixel wide both marks hit the same pixel, which does no harm
            // because marking comes before painting.
            coverage.Mark(r.left, y, gdi::kBrush);
            coverage.Mark(r.right - 1, y, gdi::kBrush);
        }
    }
    gdi::Paint(*dc, coverage, brush.get(), R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (rect == nullptr)
        return FALSE;
    // The temporary shared pointer lives until the call returns, so the raw pointer stays valid.
    // R2_NOT doesn't depend on the brush colour.
    return PaintRect(dc, *rect, BlackBrush().get(), R2_NOT);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return FALSE;
    // The operation on pattern and destination alone: the code's bits where the source is 0.
    const unsigned code = (rop >> 16) & 0xFFu;
    // Picks bits 5, 4, 1 and 0, the entries with source 0, and packs them into four bits. PATCOPY
    // has code 0xF0, which gives 12; adding 1 below gives 13, R2_COPYPEN. PATINVERT, 0x5A, gives 6
    // and so 7, R2_XORPEN.
    const unsigned table = (((code >> 5) & 1u) << 3) | (((code >> 4) & 1u) << 2) |
                           (((code >> 1) & 1u) << 1) | (code & 1u);
    // The operation ignores the source when the entries with source 1 equal those with source 0.
    // For 0xF0 both sides are 0x30; for SRCCOPY, 0xCC, they are 0x33 and 0, so the call fails.
    const bool usesSource = ((code >> 2) & 0x33u) != (code & 0x33u);
    if (usesSource)
        return FALSE;
    std::shared_ptr<gdi::Brush> brush = dc->state.brush;
    // Only the local pointer is replaced, so the brush selected in the context stays as it is.
    if (!brush || brush->style == BS_NULL)
        brush = BlackBrush();
    // Summed in 64 bits because x + width can overflow an int; the casts below are made only after
    // the range test. A negative width is allowed: x 10 and width -4 cover 6 to 10.
    const long long right = static_cast<long long>(x) + width;
    const long long bottom = static_cast<long long>(y) + height;
    if (!gdi::InRange(x) || !gdi::InRange(y) || right < -gdi::kCoordinateLimit ||
        right > gdi::kCoordinateLimit || bottom < -gdi::kCoordinateLimit ||
        bottom > gdi::kCoordinateLimit)
        return FALSE;
    const RECT rect = Normalized(x, y, static_cast<int>(right), static_cast<int>(bottom));
    return PaintRect(handle, rect, brush.get(), static_cast<int>(table) + 1);
}
