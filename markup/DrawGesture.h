// The state of one drawing gesture of a view's markup manager: the points the tools record in
// view-window coordinates, what the screen shows of the previous feedback (erased by the next),
// the line-end decorations and the flags between button down and the gesture's end. The tools
// fill it; ClearDrawBuffers empties it and CancelDrawing resets it.
#pragma once

#include <optional>

#include "module/util/GrowableArray.h"
#include "module/util/GrowableArrayElements.h"
#include "platform/base/Types.h"
#include "platform/user/Handles.h"

struct DrawGesture {
    // A drag (line, freehand, rectangle, ellipse, inset image, text, callout) is between its
    // button down and button up.
    BOOL dragging = FALSE;
    // The Shift key is down; read by the cursor and prompt choice.
    BOOL shiftHeld = FALSE;
    // A polyline or polygon is being clicked together, from its first button down to its double
    // click; CancelDrawing redraws the view when it is set.
    BOOL clickGesture = FALSE;
    // The window of a polyline's or polygon's first click, whose client area carries its
    // rubber band; null otherwise.
    HWND gestureWindow = nullptr;

    // The vertices of the gesture, the figure the previous feedback drew, the pointer that
    // follows the last vertex of a polyline or polygon, and the vertices in normalized view
    // coordinates when the markup is made.
    CGrowableArray<FloatPoint> currentPoints;
    CGrowableArray<FloatPoint> previousPoints;
    FloatPoint floatingPoint{0.0f, 0.0f};
    CGrowableArray<FloatPoint> normalizedPoints;

    // Line-end decorations: the latest position's, the previous feedback's and the normalized
    // points handed to the markup, for the start and the end of the stroke.
    CGrowableArray<FloatPoint> currentStart;
    CGrowableArray<FloatPoint> currentEnd;
    CGrowableArray<FloatPoint> previousStart;
    CGrowableArray<FloatPoint> previousEnd;
    CGrowableArray<FloatPoint> normalizedStart;
    CGrowableArray<FloatPoint> normalizedEnd;

    // The normalized point of the text and callout tools, and the ellipse tool's centre in
    // view-window pixels; empty while not set.
    std::optional<FloatPoint> textPoint;
    std::optional<IntPoint> ellipseCentre;

    // Empties the point lists and forgets the two kept points (ClearDrawBuffers).
    void ClearBuffers() {
        for (CGrowableArray<FloatPoint>* list :
             {&currentPoints, &previousPoints, &normalizedPoints, &currentStart, &currentEnd,
              &previousStart, &previousEnd, &normalizedStart, &normalizedEnd}) {
            list->RemoveAll();
        }
        textPoint.reset();
        ellipseCentre.reset();
    }
};
