// Inside the GDI: how a drawing call becomes pixels. Each call first marks the pixels it covers
// (pen, pen gaps, brush) in a coverage box clipped to the context, each pixel once, and then
// paints them with the context's raster operation, so the same call always sets the same pixels
// and an XOR figure drawn twice leaves no trace. Not for callers outside platform/gdi.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiObjects.h"

namespace gdi {

// Coordinates beyond this magnitude fail the call, as on Windows NT; within it every product the
// rasterisers form fits 64 bits.
inline constexpr LONG kCoordinateLimit = 1L << 27;
inline bool InRange(LONG value) {
    return value >= -kCoordinateLimit && value <= kCoordinateLimit;
}
inline bool InRange(const POINT& point) {
    return InRange(point.x) && InRange(point.y);
}

// What covers a pixel; a higher kind wins where two meet.
enum Cover : BYTE { kNothing = 0, kBrush = 1, kPenGap = 2, kPen = 3 };

// Kept as runs of pixels, so a long thin figure costs its length, not its bounding box.
class Coverage {
public:
    // The box is the clip rectangle cut to the figure's bounds (both right and bottom exclusive).
    Coverage(const RECT& clip, const RECT& figure);
    bool Empty() const { return box_.right <= box_.left || box_.bottom <= box_.top; }
    const RECT& Box() const { return box_; }
    void Mark(LONG x, LONG y, Cover kind);
    // Marks x from `from` up to but excluding `to` on row y; the parts outside the box are cut.
    void Span(LONG y, LONG from, LONG to, Cover kind);
    // Every covered stretch of a row once, with the highest kind that covers it, row by row.
    template <typename Visit>
    void ForEachSpan(Visit visit) const;

private:
    struct Run {
        LONG y, from, to;
        Cover kind;
    };
    void Resolve(std::vector<Run>& row, std::vector<Run>& out) const;

    RECT box_;
    std::vector<Run> runs_;
};

template <typename Visit>
void Coverage::ForEachSpan(Visit visit) const {
    std::vector<Run> sorted = runs_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.from < b.from; });
    std::vector<Run> row, resolved;
    for (size_t at = 0; at < sorted.size();) {
        size_t end = at;
        while (end < sorted.size() && sorted[end].y == sorted[at].y)
            ++end;
        row.assign(sorted.begin() + static_cast<ptrdiff_t>(at),
                   sorted.begin() + static_cast<ptrdiff_t>(end));
        Resolve(row, resolved);
        for (const Run& run : resolved)
            visit(run.y, run.from, run.to, run.kind);
        at = end;
    }
}

// The bounds of points (right and bottom exclusive), grown by `margin` on every side.
RECT BoundsOf(const POINT* points, int count, LONG margin);

// The run lengths of a one-pixel pen's style, starting with a drawn run; empty for solid.
struct Dashes {
    std::vector<int> runs;
    int period = 0;
    // Whether the pixel at that distance along the styled path is drawn.
    bool Drawn(long long position) const;
};
Dashes DashesOf(const Pen& pen);
// Whether the pen draws wide (geometric) lines, and how wide.
LONG PenWidth(const Pen& pen);

// A one-pixel line from a to b without b; `position` is the style position, advanced by the
// line's length, so a polyline's dashes run on across its vertices.
void MarkLine(Coverage& coverage, POINT a, POINT b, const Dashes& dashes, long long& position);
// A wide line from a to b with round ends: every pixel whose centre is nearer the line than
// half the width.
void MarkWideLine(Coverage& coverage, POINT a, POINT b, LONG width);
// A path of lines through the points (closed when asked) with the context's pen.
void MarkPath(Coverage& coverage, const Pen& pen, const POINT* points, int count, bool closed);

// The inside of a polygon by the fill mode: the pixels whose centres lie inside, a centre on a
// left edge counting as inside and one on a right edge as outside.
void MarkPolygonFill(Coverage& coverage, const POINT* points, int count, int fillMode, Cover kind);
void MarkPolyPolygonFill(Coverage& coverage, const POINT* points, const int* counts, int polygons,
                         int fillMode, Cover kind);

// An ellipse in the box (right and bottom excluded): its boundary with the pen (width 1, or a
// band of the pen's width), its inside with the brush when `filled`.
void MarkEllipse(Coverage& coverage, const RECT& box, LONG penWidth, bool outlined, bool filled);

// Paints the covered pixels: pen and gap pixels with the binary raster operation, brush pixels
// with the context's brush (or `brush`) and the same operation (or `brushRop` when that is not 0,
// for calls that ignore SetROP2).
void Paint(DeviceContext& dc, const Coverage& coverage, const Brush* brush = nullptr,
           int brushRop = 0);

// The binary raster operation on one colour channel or a whole colour.
BYTE Rop2(int rop, BYTE pen, BYTE destination);
// The ternary raster operation (the high byte's index of a BitBlt code) on one channel.
BYTE Rop3(BYTE code, BYTE pattern, BYTE source, BYTE destination);

// The brush's colour at a device pixel; false when the pixel stays as it is (a hatch's
// background in transparent mode, or the null brush).
bool BrushColour(const DeviceContext& dc, const Brush& brush, LONG deviceX, LONG deviceY,
                 COLORREF& colour);
COLORREF PenColour(const DeviceContext& dc, const Pen& pen);

}  // namespace gdi
