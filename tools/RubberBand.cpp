// The rubber-band routines: one XOR drawing scope per call (raster operation, white pen, a stock
// brush, restored and released at its end) around the previous and the current figure.
#include "tools/RubberBand.h"

#include <vector>

#include "platform/base/FloatToInt.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/user/Paint.h"
#include "tools/LineEnds.h"

namespace {

POINT PixelOf(const FloatPoint& point) {
    return POINT{TruncateToInt<LONG>(point.x), TruncateToInt<LONG>(point.y)};
}

// The points of a list as pixels, with the floating point after them when asked.
std::vector<POINT> PixelsOf(const CGrowableArray<FloatPoint>& list,
                            const FloatPoint* floating = nullptr) {
    std::vector<POINT> pixels;
    pixels.reserve(static_cast<size_t>(list.GetCount()) + 1);
    for (int i = 0; i < list.GetCount(); ++i)
        pixels.push_back(PixelOf(list[i]));
    if (floating != nullptr)
        pixels.push_back(PixelOf(*floating));
    return pixels;
}

// XOR drawing on a window's context for one rubber-band call.
class XorScope {
public:
    XorScope(HWND window, int brush) : window_(window), dc_(GetDC(window)) {
        if (dc_ == nullptr)
            return;
        SetROP2(dc_, R2_XORPEN);
        oldPen_ = SelectObject(dc_, GetStockObject(WHITE_PEN));
        oldBrush_ = SelectObject(dc_, GetStockObject(brush));
    }
    ~XorScope() {
        if (dc_ == nullptr)
            return;
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        ReleaseDC(window_, dc_);
    }
    XorScope(const XorScope&) = delete;
    XorScope& operator=(const XorScope&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
};

const CGrowableArray<FloatPoint>& PreviousOf(const DrawGesture& gesture, bool isStart) {
    return isStart ? gesture.previousStart : gesture.previousEnd;
}
const CGrowableArray<FloatPoint>& CurrentOf(const DrawGesture& gesture, bool isStart) {
    return isStart ? gesture.currentStart : gesture.currentEnd;
}

// Draws the previous list of that end when it is not empty, then the current one.
template <typename Draw>
void PreviousThenCurrent(const DrawGesture& gesture, bool isStart, Draw draw) {
    const CGrowableArray<FloatPoint>& previous = PreviousOf(gesture, isStart);
    if (previous.GetCount() > 0)
        draw(previous);
    draw(CurrentOf(gesture, isStart));
}

void Segment(HDC dc, const CGrowableArray<FloatPoint>& list, int from, int to) {
    const POINT a = PixelOf(list[from]), b = PixelOf(list[to]);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
}

// A polyline of one figure, or a polygon outline when more than two points and asked.
void Figure(HDC dc, const std::vector<POINT>& pixels, bool closedWhenMoreThanTwo) {
    const int count = static_cast<int>(pixels.size());
    if (count == 0)
        return;
    if (closedWhenMoreThanTwo && count > 2)
        Polygon(dc, pixels.data(), count);
    else
        Polyline(dc, pixels.data(), count);
}

void Line(HDC dc, const CGrowableArray<FloatPoint>& points) {
    if (points.GetCount() >= 2)
        Segment(dc, points, 0, 1);
}

// Point 0 and point 2 of a four-corner gesture, as the box of a rectangle or ellipse.
bool BoxOf(const CGrowableArray<FloatPoint>& points, RECT& box) {
    if (points.GetCount() < 3)
        return false;
    const POINT a = PixelOf(points[0]), c = PixelOf(points[2]);
    box = RECT{a.x, a.y, c.x, c.y};
    return true;
}

// One rubber-band call: nothing while the gesture has no current points, else `draw` with the
// window's context in XOR mode.
template <typename Draw>
void OnXorContext(HWND window, const DrawGesture& gesture, int brush, Draw draw) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(window, brush);
    if (scope.Dc() != nullptr)
        draw(scope.Dc());
}

// The previous figure of a click gesture, then the current one with the floating point after it
// while the clicking goes on.
void ClickedFigures(HDC dc, const DrawGesture& gesture, bool closedWhenMoreThanTwo) {
    Figure(dc, PixelsOf(gesture.previousPoints), closedWhenMoreThanTwo);
    Figure(dc,
           PixelsOf(gesture.currentPoints, gesture.clickGesture ? &gesture.floatingPoint : nullptr),
           closedWhenMoreThanTwo);
}

// The previous box, then the current one, each drawn by `shape` (a rectangle or an ellipse).
void Boxes(HDC dc, const DrawGesture& gesture, BOOL (*shape)(HDC, int, int, int, int)) {
    RECT box{};
    if (BoxOf(gesture.previousPoints, box))
        shape(dc, box.left, box.top, box.right, box.bottom);
    if (BoxOf(gesture.currentPoints, box))
        shape(dc, box.left, box.top, box.right, box.bottom);
}

}  // namespace

void DrawOpenEnd(HDC dc, const DrawGesture& gesture, bool isStart) {
    PreviousThenCurrent(gesture, isStart, [dc](const CGrowableArray<FloatPoint>& list) {
        if (list.GetCount() < 3)
            return;
        Segment(dc, list, 1, 0);
        Segment(dc, list, 1, 2);
    });
}

void DrawFilledEnd(HDC dc, const DrawGesture& gesture, bool isStart) {
    PreviousThenCurrent(gesture, isStart, [dc](const CGrowableArray<FloatPoint>& list) {
        const std::vector<POINT> pixels = PixelsOf(list);
        if (!pixels.empty())
            Polygon(dc, pixels.data(), static_cast<int>(pixels.size()));
    });
}

void DrawOpenCircleEnd(HDC dc, const DrawGesture& gesture, bool isStart) {
    PreviousThenCurrent(gesture, isStart, [dc](const CGrowableArray<FloatPoint>& list) {
        const int count = list.GetCount();
        if (count == 0)
            return;
        // The last point first closes the outline.
        std::vector<POINT> pixels;
        pixels.reserve(static_cast<size_t>(count) + 1);
        pixels.push_back(PixelOf(list[count - 1]));
        for (int i = 0; i < count; ++i)
            pixels.push_back(PixelOf(list[i]));
        Polyline(dc, pixels.data(), count + 1);
    });
}

void DrawCrossEnd(HDC dc, const DrawGesture& gesture, bool isStart) {
    PreviousThenCurrent(gesture, isStart, [dc](const CGrowableArray<FloatPoint>& list) {
        if (list.GetCount() < 4)
            return;
        Segment(dc, list, 0, 1);
        Segment(dc, list, 2, 3);
    });
}

void DrawLineEnds(HDC dc, const DrawGesture& gesture, const MarkupModeContext& context) {
    for (const bool isStart : {true, false}) {
        switch (isStart ? context.lineStartStyle : context.lineEndStyle) {
            case kLineEndOpenArrow:
            case kLineEndOpenReverseArrow:
                DrawOpenEnd(dc, gesture, isStart);
                break;
            case kLineEndFilledArrow:
            case kLineEndFilledReverseArrow:
            case kLineEndFilledCircle:
                DrawFilledEnd(dc, gesture, isStart);
                break;
            case kLineEndOpenCircle:
                DrawOpenCircleEnd(dc, gesture, isStart);
                break;
            case kLineEndCross:
                DrawCrossEnd(dc, gesture, isStart);
                break;
            default:
                break;
        }
    }
}

void DrawLineRubberBand(HWND window, const DrawGesture& gesture, const MarkupModeContext& context) {
    OnXorContext(window, gesture, WHITE_BRUSH, [&](HDC dc) {
        if (gesture.previousPoints.GetCount() > 0)
            Line(dc, gesture.previousPoints);
        Line(dc, gesture.currentPoints);
        DrawLineEnds(dc, gesture, context);
    });
}

void DrawPolylineRubberBand(const DrawGesture& gesture, const MarkupModeContext& context) {
    OnXorContext(gesture.gestureWindow, gesture, WHITE_BRUSH, [&](HDC dc) {
        ClickedFigures(dc, gesture, false);
        DrawLineEnds(dc, gesture, context);
    });
}

void DrawFreehandRubberBand(HWND window, const DrawGesture& gesture,
                            const MarkupModeContext& context) {
    OnXorContext(window, gesture, WHITE_BRUSH, [&](HDC dc) {
        Figure(dc, PixelsOf(gesture.previousPoints), false);
        Figure(dc, PixelsOf(gesture.currentPoints), false);
        DrawLineEnds(dc, gesture, context);
    });
}

void DrawRectangleRubberBand(HWND window, const DrawGesture& gesture) {
    OnXorContext(window, gesture, NULL_BRUSH, [&](HDC dc) { Boxes(dc, gesture, Rectangle); });
}

void DrawPolygonRubberBand(const DrawGesture& gesture) {
    OnXorContext(gesture.gestureWindow, gesture, NULL_BRUSH,
                 [&](HDC dc) { ClickedFigures(dc, gesture, true); });
}

void DrawEllipseRubberBand(HWND window, const DrawGesture& gesture) {
    OnXorContext(window, gesture, NULL_BRUSH, [&](HDC dc) { Boxes(dc, gesture, Ellipse); });
}

void KeepBandShown(DrawGesture& gesture, bool withFloating, bool withEnds) {
    gesture.previousPoints.Assign(gesture.currentPoints);
    if (withFloating)
        gesture.previousPoints.Add(gesture.floatingPoint);
    if (withEnds) {
        gesture.previousStart.Assign(gesture.currentStart);
        gesture.previousEnd.Assign(gesture.currentEnd);
    }
}
