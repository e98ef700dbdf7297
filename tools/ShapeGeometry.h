// The small geometry every drawing tool shares: the message's point as floats, the Shift rule
// that keeps a segment on the axis of its larger movement, and the test that drops a gesture too
// short to mean anything.
#pragma once

#include <cmath>

#include "module/util/GrowableArrayElements.h"
#include "platform/user/Messages.h"
#include "tools/ShapeTable.h"

// The message's cursor point in view-window coordinates.
inline FloatPoint MessagePoint(const MSG& message) {
    return {static_cast<FLOAT>(message.pt.x), static_cast<FLOAT>(message.pt.y)};
}

// `to` moved onto the horizontal or vertical line through `from`, whichever its larger movement
// follows; a tie keeps the horizontal line.
inline FloatPoint AlongLargerAxis(FloatPoint from, FloatPoint to) {
    if (std::fabs(to.x - from.x) >= std::fabs(to.y - from.y)) {
        return {to.x, from.y};
    }
    return {from.x, to.y};
}

// Whether two points lie no farther apart than the drop distance along both axes.
inline bool WithinDropDistance(FloatPoint a, FloatPoint b) {
    return std::fabs(b.x - a.x) <= kDropDistance && std::fabs(b.y - a.y) <= kDropDistance;
}

// Whether clicked or dragged vertices make a figure: more than two, or two farther apart than
// the drop distance.
inline bool EnoughVertices(const CGrowableArray<FloatPoint>& vertices) {
    const int count = vertices.GetCount();
    return count > 2 || (count == 2 && !WithinDropDistance(vertices[0], vertices[1]));
}

// The corner opposite `start` of a figure that extends from it toward `pointer` by `width`
// along x and `height` along y, in the directions of the signs of the pointer's offsets (a zero
// offset counting as positive, rightward or downward).
inline FloatPoint CornerToward(FloatPoint start, FloatPoint pointer, FLOAT width, FLOAT height) {
    return {start.x + (pointer.x - start.x < 0.0f ? -width : width),
            start.y + (pointer.y - start.y < 0.0f ? -height : height)};
}

// The square's corner with Shift held: its side is the larger of the pointer's two offsets.
inline FloatPoint SquareCorner(FloatPoint start, FloatPoint pointer) {
    const FLOAT side = std::fmax(std::fabs(pointer.x - start.x), std::fabs(pointer.y - start.y));
    return CornerToward(start, pointer, side, side);
}

// The corner opposite `start` of a rectangle or ellipse's box: the pointer, or with Shift held
// the square's corner toward it.
inline FloatPoint BoxCorner(FloatPoint start, FloatPoint pointer, BOOL square) {
    return square ? SquareCorner(start, pointer) : pointer;
}

// The four corners of the rectangle two points span, in the order every closed four-point
// shape keeps: (min x, min y), (min x, max y), (max x, max y), (max x, min y).
struct RectCorners {
    FloatPoint points[4];
};
inline RectCorners CornersInOrder(FloatPoint a, FloatPoint b) {
    const FLOAT left = std::fmin(a.x, b.x);
    const FLOAT right = std::fmax(a.x, b.x);
    const FLOAT top = std::fmin(a.y, b.y);
    const FLOAT bottom = std::fmax(a.y, b.y);
    return {{{left, top}, {left, bottom}, {right, bottom}, {right, top}}};
}
