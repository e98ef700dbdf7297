// The rasterisers behind every drawing call and the painting of what they cover.
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/gdi/PensBrushes.h"

namespace gdi {
namespace {

// Turns lines, polygons and ellipses into horizontal runs of pixels and then paints those runs.
// The Mark functions work in logical coordinates and feed a Coverage, which clips each run to its
// box and tags it as pen, pen gap or brush; Resolve settles overlaps within a row. Paint comes
// last: it shifts the spans by the context's origin, picks colours from the pen, brush and context
// state, and combines them with the target's bytes through a raster operation. Coverage has to be
// built from the context's clip first, since Paint writes without checking bounds.
long long FloorDiv(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    // Integer division rounds towards zero, so a negative quotient with a remainder is one too
    // high: -7 / 2 gives -3 and becomes -4.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

// Rounds up by flooring the negated value: for 7 / 2, the floor of -7 / 2 is -4, which gives 4.
long long CeilDiv(long long numerator, long long denominator) {
    return -FloorDiv(-numerator, denominator);
}

// Converting a double outside LONG's range is undefined, so the value is first held within twice
// the coordinate limit.
LONG ClampToLong(double value) {
    if (value < -2.0 * kCoordinateLimit)
        return -2 * kCoordinateLimit;
    if (value > 2.0 * kCoordinateLimit)
        return 2 * kCoordinateLimit;
    return static_cast<LONG>(value);
}

// The pixels whose centres lie strictly between two real x positions.
void CentresBetween(double low, double high, LONG& first, LONG& last) {
    // Pixel x has its centre at x + 0.5. Between 2.5 and 5.5 the result is 3 to 4: the centres at
    // 2.5 and 5.5 lie exactly on the ends and are left out. `last` is inclusive and falls below
    // `first` when no centre fits.
    first = ClampToLong(std::floor(low - 0.5)) + 1;
    last = ClampToLong(std::ceil(high - 0.5)) - 1;
}

// The bit of an 8 x 8 hatch at a pattern position.
bool HatchBit(ULONG_PTR hatch, LONG x, LONG y) {
    // x and y must already be wrapped to 0..7. An unknown hatch has no bits set, leaving just the
    // background.
    switch (hatch) {
        case HS_HORIZONTAL:
            return y == 0;
        case HS_VERTICAL:
            return x == 0;
        case HS_FDIAGONAL:
            return x == y;
        case HS_BDIAGONAL:
            return x + y == 7;
        case HS_CROSS:
            return x == 0 || y == 0;
        case HS_DIAGCROSS:
            return x == y || x + y == 7;
        default:
            return false;
    }
}

// The remainder takes the sign of the value, so -3 with period 8 gives -3 and is moved up to 5.
// That keeps a pattern continuous to the left of and above its origin. The period must be
// positive.
LONG Wrap(LONG value, LONG period) {
    const LONG rest = value % period;
    return rest < 0 ? rest + period : rest;
}

// The operation is bitwise, so the channels can be combined one at a time, in the blue, green, red
// order of the surface.
void PaintPixel(BYTE* pixel, int rop, COLORREF colour) {
    pixel[0] = Rop2(rop, GetBValue(colour), pixel[0]);
    pixel[1] = Rop2(rop, GetGValue(colour), pixel[1]);
    pixel[2] = Rop2(rop, GetRValue(colour), pixel[2]);
}

}  // namespace

// The box is where the clip and the figure's bounds meet. A miss on either axis becomes all zeros,
// so loops over the box's rows do nothing.
Coverage::Coverage(const RECT& clip, const RECT& figure) {
    box_.left = std::max(clip.left, figure.left);
    box_.top = std::max(clip.top, figure.top);
    box_.right = std::min(clip.right, figure.right);
    box_.bottom = std::min(clip.bottom, figure.bottom);
    if (Empty())
        box_ = RECT{0, 0, 0, 0};
}

void Coverage::Mark(LONG x, LONG y, Cover kind) {
    Span(y, x, x + 1, kind);
}

// Takes the half-open range [from, to) and cuts it to the box, so the shape functions may pass
// runs that stick out. Runs of other kinds that overlap are simply added; Resolve decides between
// them.
void Coverage::Span(LONG y, LONG from, LONG to, Cover kind) {
    if (y < box_.top || y >= box_.bottom || kind == kNothing)
        return;
    from = std::max(from, box_.left);
    to = std::min(to, box_.right);
    if (from >= to)
        return;
    // A pixel next to the last run of the same row and kind lengthens it, as lines go.
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (last.y == y && last.kind == kind && last.to == from) {
            last.to = to;
            return;
        }
        // Lines drawn right to left grow a run at its start: x = 7, 6, 5 becomes [7, 8), [6, 8),
        // [5, 8).
        if (last.y == y && last.kind == kind && last.from == to) {
            last.from = from;
            return;
        }
    }
    runs_.push_back(Run{y, from, to, kind});
}

// Reduces one row's runs to runs that do not overlap, with the higher Cover value winning. A run
// [0, 5) of kind 1 and a run [3, 8) of kind 3 come out as [0, 3) of kind 1 and [3, 8) of kind 3.
// The runs in `row` must share one y.
void Coverage::Resolve(std::vector<Run>& row, std::vector<Run>& out) const {
    out.clear();
    // Runs sorted by their start that do not overlap (the usual case) stand as they are.
    bool apart = true;
    for (size_t i = 1; i < row.size() && apart; ++i)
        apart = row[i].from >= row[i - 1].to;
    if (apart) {
        out = row;
        return;
    }
    // Sweep the row's run ends, keeping how many runs of each kind are open.
    struct Edge {
        LONG x;
        int kind;
        int step;
    };
    std::vector<Edge> edges;
    edges.reserve(row.size() * 2);
    for (const Run& run : row) {
        edges.push_back(Edge{run.from, run.kind, 1});
        edges.push_back(Edge{run.to, run.kind, -1});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
    int open[4] = {0, 0, 0, 0};
    const LONG y = row[0].y;
    for (size_t i = 0; i < edges.size(); ++i) {
        open[edges[i].kind] += edges[i].step;
        // Edges at the same x are all counted before a stretch is judged, so their order after
        // sorting does not matter and no run of zero width appears.
        if (i + 1 < edges.size() && edges[i + 1].x == edges[i].x)
            continue;
        if (i + 1 == edges.size())
            break;
        const int top = open[3] > 0 ? 3 : open[2] > 0 ? 2 : open[1] > 0 ? 1 : 0;
        if (top == 0)
            continue;
        const LONG from = edges[i].x, to = edges[i + 1].x;
        // A stretch that continues the previous kind without a gap is joined to it, so a change in
        // a hidden lower kind does not split a run.
        if (!out.empty() && out.back().kind == top && out.back().to == from)
            out.back().to = to;
        else
            out.push_back(Run{y, from, to, static_cast<Cover>(top)});
    }
}

// The points are pixels, so the far sides get one more to make the rectangle half-open. Points (2,
// 3) and (5, 3) with margin 1 give {1, 2, 7, 5}.
RECT BoundsOf(const POINT* points, int count, LONG margin) {
    if (count <= 0)
        return RECT{0, 0, 0, 0};
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    return RECT{bounds.left - margin, bounds.top - margin, bounds.right + 1 + margin,
                bounds.bottom + 1 + margin};
}

// Runs alternate between drawn and skipped, starting with drawn. With {18, 6}, position 20 lies 2
// into the second run and is a gap, while 24 starts the pattern again. The position must not be
// negative.
bool Dashes::Drawn(long long position) const {
    if (period == 0)
        return true;
    long long at = position % period;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (at < runs[i])
            return i % 2 == 0;
        at -= runs[i];
    }
    return true;
}

Dashes DashesOf(const Pen& pen) {
    Dashes dashes;
    // Wider pens get no runs, so they count as solid throughout.
    if (PenWidth(pen) > 1)
        return dashes;
    switch (pen.style & PS_STYLE_MASK) {
        case PS_DASH:
            dashes.runs = {18, 6};
            break;
        case PS_DOT:
            dashes.runs = {3, 3};
            break;
        case PS_DASHDOT:
            dashes.runs = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes.runs = {9, 3, 3, 3, 3, 3};
            break;
        case PS_ALTERNATE:
            dashes.runs = {1, 1};
            break;
        default:
            break;
    }
    for (int run : dashes.runs)
        dashes.period += run;
    return dashes;
}

// Widths of 0 and 1 both mean one pixel, and a negative width is treated alike.
LONG PenWidth(const Pen& pen) {
    return pen.width > 1 ? pen.width : 1;
}

// Steps one pixel at a time along the longer axis and rounds the other coordinate. The end point
// is left out so that the next segment of a path can start there without marking it twice; a line
// of no length therefore marks nothing. `position` carries the dash pattern from one segment to
// the next.
void MarkLine(Coverage& coverage, POINT a, POINT b, const Dashes& dashes, long long& position) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady;
    const long long minorSteps = xMajor ? ady : adx;
    if (steps == 0)
        return;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = xMajor ? a.x : a.y;
    const long long minorStart = xMajor ? a.y : a.x;
    const RECT& box = coverage.Box();
    const long long low = xMajor ? box.left : box.top;
    const long long high = xMajor ? box.right : box.bottom;
    // Steps i whose major coordinate majorStart + sign * i lies in [low, high).
    long long first = 0;
    long long last = steps;  // exclusive: the end point is not drawn
    // Steps outside the box are skipped by arithmetic, not visited: a line going right from x =
    // -1000 into a box [0, 50) runs i from 1000 up to 1050 at most. The shorter axis is left to
    // Span's own clipping.
    if (majorSign > 0) {
        first = std::max(first, low - majorStart);
        last = std::min(last, high - majorStart);
    } else {
        first = std::max(first, majorStart - high + 1);
        last = std::min(last, majorStart - low + 1);
    }
    // From (0, 0) to (5, 2) this marks (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
    for (long long i = first; i < last; ++i) {
        // The minor coordinate rounds i * minor / major to the nearest, halves away from the start.
        const long long minor = (2 * i * minorSteps + steps) / (2 * steps);
        const long long major = majorStart + majorSign * i;
        const long long other = minorStart + minorSign * minor;
        const LONG x = static_cast<LONG>(xMajor ? major : other);
        const LONG y = static_cast<LONG>(xMajor ? other : major);
        coverage.Mark(x, y, dashes.Drawn(position + i) ? kPen : kPenGap);
    }
    // Advances by the full length, including clipped steps, so the dashes stay in place when just
    // part of a line is repainted.
    position += steps;
}

// Covers the pixels whose centres lie within half the width of the segment, row by row. Unlike
// MarkLine it includes both ends, and a segment of no length becomes a disc. Width 3 at y = 0
// covers rows -1 to 1, width 2 covers rows -1 and 0.
void MarkWideLine(Coverage& coverage, POINT a, POINT b, LONG width) {
    // Odd widths centre the line on pixel centres, even ones on pixel corners, so a horizontal
    // line is exactly `width` rows high.
    const double shift = width % 2 == 1 ? 0.5 : 0.0;
    const double ax = a.x + shift, ay = a.y + shift, bx = b.x + shift, by = b.y + shift;
    const double radius = width / 2.0;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const RECT& box = coverage.Box();
    const LONG top = std::max(box.top, ClampToLong(std::floor(std::min(ay, by) - radius)));
    const LONG bottom = std::min(box.bottom, ClampToLong(std::ceil(std::max(ay, by) + radius)) + 1);
    for (LONG y = top; y < bottom; ++y) {
        const double yc = y + 0.5;
        // Starting inverted means a row that nothing touches keeps low above high and is skipped.
        double low = HUGE_VAL, high = -HUGE_VAL;
        // The disc at either end rounds the line's ends and, where two segments of a path meet,
        // fills the corner between them.
        auto circle = [&](double cx, double cy) {
            const double off = yc - cy;
            if (std::fabs(off) >= radius)
                return;
            const double half = std::sqrt(radius * radius - off * off);
            low = std::min(low, cx - half);
            high = std::max(high, cx + half);
        };
        circle(ax, ay);
        circle(bx, by);
        if (length2 > 0) {
            // The band along the line: projection between the ends, distance below the radius.
            double from = -HUGE_VAL, to = HUGE_VAL;
            // Narrows [from, to] to the x values that meet one linear condition. With slope 0 the
            // condition is the same for the whole row, so it either changes nothing or empties the
            // range.
            auto within = [&](double slope, double offset, double lo, double hi) {
                // lo < slope * x + offset < hi
                if (slope == 0) {
                    if (!(offset > lo && offset < hi))
                        from = HUGE_VAL;
                    return;
                }
                double x1 = (lo - offset) / slope, x2 = (hi - offset) / slope;
                if (x1 > x2)
                    std::swap(x1, x2);
                from = std::max(from, x1);
                to = std::min(to, x2);
            };
            const double length = std::sqrt(length2);
            // The first condition is the position along the line, 0 at a and 1 at b; the second is
            // the signed distance from it. Both are written as slope * x + offset for this row.
            within(dx / length2, ((0 - ax) * dx + (yc - ay) * dy) / length2, 0.0, 1.0);
            within(dy / length, (-ax * dy - (yc - ay) * dx) / length, -radius, radius);
            // Band and discs together form a convex shape, so a single run from the lowest to the
            // highest x has no holes to account for.
            if (from < to) {
                low = std::min(low, from);
                high = std::max(high, to);
            }
        }
        if (low >= high)
            continue;
        LONG first = 0, last = 0;
        CentresBetween(low, high, first, last);
        coverage.Span(y, first, last + 1, kPen);
    }
}

// Walks the points as joined segments, wrapping to the first one when closed. Wide pens use
// MarkWideLine and thin ones MarkLine, with one dash position running through the whole path.
void MarkPath(Coverage& coverage, const Pen& pen, const POINT* points, int count, bool closed) {
    if ((pen.style & PS_STYLE_MASK) == PS_NULL || count <= 0)
        return;
    const LONG width = PenWidth(pen);
    const Dashes dashes = DashesOf(pen);
    long long position = 0;
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const POINT a = points[i];
        const POINT b = points[(i + 1) % count];
        if (width > 1)
            MarkWideLine(coverage, a, b, width);
        else
            MarkLine(coverage, a, b, dashes, position);
    }
    // An open path of one point has no segments, so a wide pen's dot is marked here; a thin pen
    // marks nothing.
    if (width > 1 && count == 1)
        MarkWideLine(coverage, points[0], points[0], width);
}

// Pools the edges of all polygons and fills each row between crossings, so one polygon can cut a
// hole in another. `points` holds the polygons one after another, with `counts` giving their
// lengths.
void MarkPolyPolygonFill(Coverage& coverage, const POINT* points, const int* counts, int polygons,
                         int fillMode, Cover kind) {
    struct Edge {
        long long x0, y0, x1, y1;
    };
    std::vector<Edge> edges;
    int start = 0;
    for (int p = 0; p < polygons; ++p) {
        const int count = counts[p];
        for (int i = 0; i < count; ++i) {
            const POINT a = points[start + i];
            const POINT b = points[start + (i + 1) % count];
            // A horizontal edge never crosses a row's centre line, and its zero height would
            // become a zero divisor below.
            if (a.y != b.y)
                edges.push_back(Edge{a.x, a.y, b.x, b.y});
        }
        start += count;
    }
    if (edges.empty())
        return;
    const RECT& box = coverage.Box();
    struct Crossing {
        long long x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (LONG y = box.top; y < box.bottom; ++y) {
        crossings.clear();
        for (const Edge& edge : edges) {
            const bool down = edge.y1 > edge.y0;
            // The upper end counts and the lower one does not, so a vertex shared by two edges
            // running on downwards gives one crossing, not two.
            const long long upper = down ? edge.y0 : edge.y1;
            const long long lower = down ? edge.y1 : edge.y0;
            // The edge crosses the row's centre line y + 0.5.
            if (y < upper || y >= lower)
                continue;
            // The first pixel whose centre lies at or right of the crossing.
            const long long dy = edge.y1 - edge.y0;
            const long long dx = edge.x1 - edge.x0;
            // Doubling everything keeps the half-pixel centres in whole numbers. An edge from (0,
            // 0) to (4, 2) meets row 0 at x = 1.0: t is 1, the fraction is 2 / 4, and rounding up
            // gives pixel 1, whose centre is 1.5.
            const long long t = 2LL * y + 1 - 2 * edge.y0;
            long long numerator = 2 * edge.x0 * dy + t * dx - dy;
            long long denominator = 2 * dy;
            if (denominator < 0) {
                numerator = -numerator;
                denominator = -denominator;
            }
            crossings.push_back(Crossing{CeilDiv(numerator, denominator), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Take a square over [0, 10) with another over [3, 7) inside it, wound the same way.
            // Counting crossings gives 1, 2, 3 and fills [0, 3) and [7, 10); adding directions in
            // mode 2 gives 1, 2, 1 and fills the middle too.
            winding += fillMode == 2 ? crossings[i].direction : 1;
            const bool inside = fillMode == 2 ? winding != 0 : winding % 2 == 1;
            if (!inside)
                continue;
            const long long from = std::max<long long>(crossings[i].x, box.left);
            const long long to = std::min<long long>(crossings[i + 1].x, box.right);
            // Left and right sides round by the same rule and the end is exclusive, so shapes
            // sharing an edge neither overlap nor leave a gap there.
            if (from < to)
                coverage.Span(y, static_cast<LONG>(from), static_cast<LONG>(to), kind);
        }
    }
}

void MarkPolygonFill(Coverage& coverage, const POINT* points, int count, int fillMode, Cover kind) {
    MarkPolyPolygonFill(coverage, points, &count, 1, fillMode, kind);
}

namespace {

struct Interval {
    LONG first = 0;
    LONG last = -1;  // inclusive; empty when last < first
    bool Empty() const { return last < first; }
};

// The pixels of row y whose centres lie inside the ellipse.
Interval EllipseRow(double cx, double cy, double a, double b, LONG y) {
    Interval row;
    // A wide pen can shrink the inner ellipse to nothing; the empty row then tells MarkEllipse
    // that the pen covers everything.
    if (a <= 0 || b <= 0)
        return row;
    // Scales the row's centre to a unit circle. For a circle 10 across in a box from 0 to 10, row
    // 0 has off = -0.9 and a half width of about 2.18, so pixels 3 to 6 are inside.
    const double off = (y + 0.5 - cy) / b;
    if (std::fabs(off) >= 1)
        return row;
    const double half = a * std::sqrt(1 - off * off);
    CentresBetween(cx - half, cx + half, row.first, row.last);
    return row;
}

void SpanOf(Coverage& coverage, LONG y, LONG first, LONG last, Cover kind) {
    if (first <= last)
        coverage.Span(y, first, last + 1, kind);
}

}  // namespace

// Finds two ranges per row, the whole figure and its interior. The pen takes what lies between
// them and the brush the interior, so the two do not overlap. Without an outline the brush gets
// the whole figure.
void MarkEllipse(Coverage& coverage, const RECT& box, LONG penWidth, bool outlined, bool filled) {
    const double cx = (static_cast<double>(box.left) + box.right) / 2;
    const double cy = (static_cast<double>(box.top) + box.bottom) / 2;
    const double a = (static_cast<double>(box.right) - box.left) / 2;
    const double b = (static_cast<double>(box.bottom) - box.top) / 2;
    const RECT& area = coverage.Box();
    const double grow = outlined && penWidth > 1 ? penWidth / 2.0 : 0.0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        if (!outlined) {
            const Interval row = EllipseRow(cx, cy, a, b, y);
            if (filled)
                SpanOf(coverage, y, row.first, row.last, kBrush);
            continue;
        }
        Interval outer, inner;
        if (penWidth > 1) {
            // A band of the pen's width centred on the boundary.
            outer = EllipseRow(cx, cy, a + grow, b + grow, y);
            inner = EllipseRow(cx, cy, a - grow, b - grow, y);
        } else {
            // The boundary: pixels inside with a neighbour outside, across or along the row.
            outer = EllipseRow(cx, cy, a, b, y);
            const Interval above = EllipseRow(cx, cy, a, b, y - 1);
            const Interval below = EllipseRow(cx, cy, a, b, y + 1);
            // The interior is what has neighbours inside on all four sides. In a circle 10 across,
            // row 1 spans 1 to 8 and row 0 above it 3 to 6, so the interior is 3 to 6 and the pen
            // marks 1, 2, 7 and 8.
            inner.first = std::max({outer.first + 1, above.first, below.first});
            inner.last = std::min({outer.last - 1, above.last, below.last});
            if (above.Empty() || below.Empty())
                inner = Interval{};
        }
        if (outer.Empty())
            continue;
        // With no interior in this row the pen covers all of it, as at the top and bottom of the
        // figure.
        if (inner.Empty() || inner.first > outer.last || inner.last < outer.first) {
            SpanOf(coverage, y, outer.first, outer.last, kPen);
            continue;
        }
        SpanOf(coverage, y, outer.first, inner.first - 1, kPen);
        SpanOf(coverage, y, inner.last + 1, outer.last, kPen);
        if (filled)
            SpanOf(coverage, y, inner.first, inner.last, kBrush);
    }
}

// The operation number less one is a truth table whose four bits stand for the combinations of pen
// and destination bits. R2_COPYPEN is 13, so the table is 12: both cases with the pen bit set,
// which yields the pen itself.
BYTE Rop2(int rop, BYTE pen, BYTE destination) {
    const unsigned table = static_cast<unsigned>(rop - 1) & 0xFu;
    const unsigned p = pen, d = destination;
    unsigned result = 0;
    if (table & 8u)
        result |= p & d;
    if (table & 4u)
        result |= p & ~d;
    if (table & 2u)
        result |= ~p & d;
    if (table & 1u)
        result |= ~p & ~d;
    return static_cast<BYTE>(result & 0xFFu);
}

// The same idea with three inputs: bit `index` of the code says whether that mix of pattern (4),
// source (2) and destination (1) gives a 1. Code 0xCC has bits 2, 3, 6 and 7 set, exactly those
// with the source bit, so it copies the source.
BYTE Rop3(BYTE code, BYTE pattern, BYTE source, BYTE destination) {
    unsigned result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (!((static_cast<unsigned>(code) >> index) & 1u))
            continue;
        const unsigned p = (index & 4u) ? pattern : static_cast<BYTE>(~pattern);
        const unsigned s = (index & 2u) ? source : static_cast<BYTE>(~source);
        const unsigned d = (index & 1u) ? destination : static_cast<BYTE>(~destination);
        result |= p & s & d;
    }
    return static_cast<BYTE>(result & 0xFFu);
}

COLORREF PenColour(const DeviceContext& dc, const Pen& pen) {
    // The mask drops the top byte, which is not part of the colour.
    return (pen.dcPen ? dc.state.dcPenColour : pen.colour) & 0x00FFFFFFu;
}

// Returns false when the pixel must stay as it is, as for a null brush or the gaps of a hatch in
// transparent mode; `colour` may have been written even then. Paint passes positions on the
// target, from which the brush origin is subtracted.
bool BrushColour(const DeviceContext& dc, const Brush& brush, LONG deviceX, LONG deviceY,
                 COLORREF& colour) {
    const POINT origin = dc.state.brushOrg;
    switch (brush.style) {
        case BS_SOLID:
            colour = (brush.dcBrush ? dc.state.dcBrushColour : brush.colour) & 0x00FFFFFFu;
            return true;
        case BS_HATCHED:
            if (HatchBit(brush.hatch, Wrap(deviceX - origin.x, 8), Wrap(deviceY - origin.y, 8))) {
                colour = brush.colour & 0x00FFFFFFu;
                return true;
            }
            colour = dc.state.bkColor & 0x00FFFFFFu;
            return dc.state.bkMode == 2;  // OPAQUE
        case BS_PATTERN: {
            // CreatePatternBrush ensures a pattern with pixels, so the wrapped position always
            // falls inside it.
            const PixelSurface& pattern = *brush.pattern;
            const COLORREF at = pattern.Pixel(Wrap(deviceX - origin.x, pattern.Width()),
                                              Wrap(deviceY - origin.y, pattern.Height()));
            if (brush.monoPattern)
                colour = (at == RGB(0, 0, 0) ? dc.state.textColor : dc.state.bkColor) & 0x00FFFFFFu;
            else
                colour = at;
            return true;
        }
        default:
            return false;
    }
}

// A null `brush` means the context's own, and a `brushRop` of 0 means its rop2. The coverage must
// be clipped to this context's present Clip(): rows and pixels are addressed directly, and
// changing the origins or the bitmap in between would move them.
void Paint(DeviceContext& dc, const Coverage& coverage, const Brush* brush, int brushRop) {
    if (coverage.Empty())
        return;
    PixelSurface* target = dc.Target();
    if (target == nullptr)
        return;
    const POINT origin = dc.Origin();
    const int rop = dc.state.rop2;
    const int fillRop = brushRop != 0 ? brushRop : rop;
    const COLORREF pen = dc.state.pen ? PenColour(dc, *dc.state.pen) : 0;
    const COLORREF gap = dc.state.bkColor & 0x00FFFFFFu;
    const bool opaque = dc.state.bkMode == 2;
    const Brush* fill = brush != nullptr ? brush : dc.state.brush.get();
    coverage.ForEachSpan([&](LONG y, LONG from, LONG to, Cover kind) {
        BYTE* row = target->Row(y + origin.y);
        for (LONG x = from; x < to; ++x) {
            // Spans are logical, so the origin turns them into target columns, at three bytes a
            // pixel.
            BYTE* pixel = row + static_cast<size_t>(x + origin.x) * 3;
            switch (kind) {
                case kPen:
                    PaintPixel(pixel, rop, pen);
                    break;
                case kPenGap:
                    // Gaps in a dashed line take the background colour in opaque mode and are left
                    // alone otherwise.
                    if (opaque)
                        PaintPixel(pixel, rop, gap);
                    break;
                case kBrush: {
                    COLORREF colour = 0;
                    if (fill != nullptr &&
                        BrushColour(dc, *fill, x + origin.x, y + origin.y, colour))
                        PaintPixel(pixel, fillRop, colour);
                    break;
                }
                default:
                    break;
            }
        }
    });
}

}  // namespace gdi
