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
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(window, WHITE_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    if (gesture.previousPoints.GetCount() > 0)
        Line(scope.Dc(), gesture.previousPoints);
    Line(scope.Dc(), gesture.currentPoints);
    DrawLineEnds(scope.Dc(), gesture, context);
}

void DrawPolylineRubberBand(const DrawGesture& gesture, const MarkupModeContext& context) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(gesture.gestureWindow, WHITE_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    Figure(scope.Dc(), PixelsOf(gesture.previousPoints), false);
    Figure(scope.Dc(),
           PixelsOf(gesture.currentPoints, gesture.clickGesture ? &gesture.floatingPoint : nullptr),
           false);
    DrawLineEnds(scope.Dc(), gesture, context);
}

void DrawFreehandRubberBand(HWND window, const DrawGesture& gesture,
                            const MarkupModeContext& context) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(window, WHITE_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    Figure(scope.Dc(), PixelsOf(gesture.previousPoints), false);
    Figure(scope.Dc(), PixelsOf(gesture.currentPoints), false);
    DrawLineEnds(scope.Dc(), gesture, context);
}

void DrawRectangleRubberBand(HWND window, const DrawGesture& gesture) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(window, NULL_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    RECT box{};
    if (BoxOf(gesture.previousPoints, box))
        Rectangle(scope.Dc(), box.left, box.top, box.right, box.bottom);
    if (BoxOf(gesture.currentPoints, box))
        Rectangle(scope.Dc(), box.left, box.top, box.right, box.bottom);
}

void DrawPolygonRubberBand(const DrawGesture& gesture) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(gesture.gestureWindow, NULL_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    Figure(scope.Dc(), PixelsOf(gesture.previousPoints), true);
    Figure(scope.Dc(),
           PixelsOf(gesture.currentPoints, gesture.clickGesture ? &gesture.floatingPoint : nullptr),
           true);
}

void DrawEllipseRubberBand(HWND window, const DrawGesture& gesture) {
    if (gesture.currentPoints.GetCount() == 0)
        return;
    XorScope scope(window, NULL_BRUSH);
    if (scope.Dc() == nullptr)
        return;
    RECT box{};
    if (BoxOf(gesture.previousPoints, box))
        Ellipse(scope.Dc(), box.left, box.top, box.right, box.bottom);
    if (BoxOf(gesture.currentPoints, box))
        Ellipse(scope.Dc(), box.left, box.top, box.right, box.bottom);
}
