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
