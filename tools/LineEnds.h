// The decorations at the ends of a line, polyline or freehand stroke (arrows, reversed arrows,
// circles and crosses): their points built in view-window coordinates from the first or last
// segment and the current context's extents, into the gesture's current start or end list.
#pragma once

#include "markup/DrawGesture.h"
#include "markup/MarkupModeContext.h"
#include "platform/base/Types.h"

// The decoration styles of `lineStartStyle` and `lineEndStyle`; any other value draws nothing.
enum LineEndStyle : LONG {
    kLineEndNone = 0,
    kLineEndOpenArrow = 1,
    kLineEndFilledArrow = 2,
    kLineEndOpenReverseArrow = 3,
    kLineEndFilledReverseArrow = 4,
    kLineEndOpenCircle = 5,
    kLineEndFilledCircle = 6,
    kLineEndCross = 7,
};

// The segment runs from (x0, y0) to (x1, y1). The start decoration (isStart) has its apex at
// the first point and uses the start extents and `currentStart`; the end decoration has its
// apex at the second point and uses the end extents and `currentEnd`. Each builder replaces
// the list's contents with its own points, so a style changed during a gesture leaves none of
// the old style's points behind.

// Three points: one arm, the apex, the other arm; the start arrow opens toward the segment's
// second point, the end arrow back along the segment.
void BuildArrowHead(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                    float x1, float y1, bool isStart);
// The same arrow turned half a circle, so both arms point away from the stroke.
void BuildReverseArrowHead(DrawGesture& gesture, const MarkupModeContext& context, float x0,
                           float y0, float x1, float y1, bool isStart);
// Twenty points around the apex at radius length / 2 (the integer half of the length).
void BuildCircleEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                    float x1, float y1, bool isStart);
// Four corners of the square of half side length / 2 around the apex, in the order the two
// strokes of the X are drawn: top left, bottom right, bottom left, top right.
void BuildCrossEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                   float x1, float y1, bool isStart);

// The builder of the context's style for that end; style 0 (or an unknown one) builds nothing.
void BuildLineEnd(DrawGesture& gesture, const MarkupModeContext& context, float x0, float y0,
                  float x1, float y1, bool isStart);
