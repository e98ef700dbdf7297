// The line-end builders. The constants are those stored decorations were always made with:
// the end arrow's half-turn is 3.141 (not pi), the circle steps by the single-precision 0.31415927
// until 6.2831855, so the points of a markup match what earlier versions stored.
#include "tools/LineEnds.h"

#include <cmath>
#include <cstdint>

namespace {

// Lengths and widths are kept as signed 32-bit values and read as unsigned ones, so a value
// with the top bit set counts as the value plus 2^32.
double ExtentOf(LONG value) {
    return static_cast<double>(static_cast<uint32_t>(value));
}

// The integer half of a length, before it becomes a float.
float HalfOf(LONG length) {
    // The shift drops the odd unit before the conversion: a length of 5 gives 2.0, not 2.5, and
    // lengths 0 and 1 both give 0.
    return static_cast<float>(static_cast<uint32_t>(length) >> 1);
}

// The list is a reference into the gesture, so filling it changes the gesture directly, and an
// EndOf must not outlive the gesture it was selected from.
struct EndOf {
    CGrowableArray<FloatPoint>& list;
    float apexX, apexY;
    LONG length, width;
};

EndOf SelectEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                float x1, float y1, bool isStart) {
    if (isStart)
        return EndOf{gesture.currentStart, x0, y0, context.lineStartLength, context.lineStartWidth};
    return EndOf{gesture.currentEnd, x1, y1, context.lineEndLength, context.lineEndWidth};
}

// `points` must not lie inside `list`, because the list is emptied before the points are read.
void Replace(CGrowableArray<FloatPoint>& list, const FloatPoint* points, int count) {
    list.RemoveAll();
    for (int i = 0; i < count; ++i)
        list.Add(points[i]);
}

FloatPoint At(double x, double y) {
    return FloatPoint{static_cast<float>(x), static_cast<float>(y)};
}

// Each arm tip lies `length` along the segment and `width` to one side of it, so the arrow opens
// to twice the width. With length 4, width 3 and turn 0, r is 5; on a segment from (0, 0) to (10,
// 0) the start arrow's arms end at (4, 3) and (4, -3), and the end arrow's at about (6, 3) and (6,
// -3).
void BuildArrow(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                float x1, float y1, bool isStart, double turn) {
    const EndOf end = SelectEnd(gesture, context, x0, y0, x1, y1, isStart);
    // A segment of no length gives atan2(0, 0), which is 0, so its arrow is built as if the
    // segment ran along positive x.
    const double theta = std::atan2(static_cast<double>(y1) - static_cast<double>(y0),
                                    static_cast<double>(x1) - static_cast<double>(x0)) +
                         turn;
    const double length = ExtentOf(end.length);
    const double width = ExtentOf(end.width);
    const double r = std::sqrt(width * width + length * length);
    const double phi = std::atan2(width, length);
    // Subtracting from the half-turn makes the end arrow's arms run back from its apex. Both arms
    // use the same alpha on either side of theta, so the arrow stays symmetric although the
    // constant is slightly short of pi.
    const double alpha = isStart ? phi : 3.141 - phi;
    const double ax = static_cast<double>(end.apexX), ay = static_cast<double>(end.apexY);
    const FloatPoint points[3] = {
        At(ax + r * std::cos(theta + alpha), ay + r * std::sin(theta + alpha)),
        FloatPoint{end.apexX, end.apexY},
        At(ax + r * std::cos(theta - alpha), ay + r * std::sin(theta - alpha)),
    };
    Replace(end.list, points, 3);
}

}  // namespace

void BuildArrowHead(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                    float x1, float y1, bool isStart) {
    BuildArrow(gesture, context, x0, y0, x1, y1, isStart, 0.0);
}

void BuildReverseArrowHead(DrawGesture& gesture, const MarkupModeContext& context, float x0,
                           float y0, float x1, float y1, bool isStart) {
    // The half-turn is added to the segment's direction, so with length 4 and width 3 a start apex
    // at (0, 0) on a segment along positive x gets its arms at (-4, -3) and (-4, 3).
    BuildArrow(gesture, context, x0, y0, x1, y1, isStart, 3.1415926535);
}

void BuildCircleEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                    float x1, float y1, bool isStart) {
    const EndOf end = SelectEnd(gesture, context, x0, y0, x1, y1, isStart);
    const double radius = static_cast<double>(HalfOf(end.length));
    end.list.RemoveAll();
    constexpr float kStep = 0.31415927f;
    constexpr float kTurn = 6.2831855f;
    float angle = 0.0f;
    double next = 0.0;
    // The first point is at angle 0, to the right of the apex. The angle is rounded to float after
    // every step, while the test uses the unrounded double sum; the last sum falls close to kTurn,
    // so changing either precision can change the number of points.
    do {
        const double a = static_cast<double>(angle);
        end.list.Add(At(static_cast<double>(end.apexX) + radius * std::cos(a),
                        static_cast<double>(end.apexY) + radius * std::sin(a)));
        next = a + static_cast<double>(kStep);
        angle = static_cast<float>(next);
    } while (next < static_cast<double>(kTurn));
}

void BuildCrossEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                   float x1, float y1, bool isStart) {
    // Only the length sets the size; the width and the segment's direction play no part, so the
    // cross is always aligned to the view's axes. An apex at (10, 10) with length 5 gives half 2
    // and the points (8, 8), (12, 12), (8, 12), (12, 8).
    const EndOf end = SelectEnd(gesture, context, x0, y0, x1, y1, isStart);
    const float half = HalfOf(end.length);
    const float left = end.apexX - half, top = end.apexY - half;
    const float right = end.apexX + half, bottom = end.apexY + half;
    const FloatPoint points[4] = {{left, top}, {right, bottom}, {left, bottom}, {right, top}};
    Replace(end.list, points, 4);
}

void BuildLineEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                  float x1, float y1, bool isStart) {
    // Open and filled variants share a builder because their points are the same.
    switch (isStart ? context.lineStartStyle : context.lineEndStyle) {
        case kLineEndOpenArrow:
        case kLineEndFilledArrow:
            BuildArrowHead(gesture, context, x0, y0, x1, y1, isStart);
            break;
        case kLineEndOpenReverseArrow:
        case kLineEndFilledReverseArrow:
            BuildReverseArrowHead(gesture, context, x0, y0, x1, y1, isStart);
            break;
        case kLineEndOpenCircle:
        case kLineEndFilledCircle:
            BuildCircleEnd(gesture, context, x0, y0, x1, y1, isStart);
            break;
        case kLineEndCross:
            BuildCrossEnd(gesture, context, x0, y0, x1, y1, isStart);
            break;
        default:
            break;
    }
}
