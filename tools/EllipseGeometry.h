// The ellipse tool's geometry in view-window coordinates: the centre and radii that its four
// feedback corners give, and the outline the host's ellipse markup takes. Pure functions, so the
// rules are tested alone.
#pragma once

#include <vector>

#include "module/util/GrowableArrayElements.h"

// Vertex 0 is the start, vertex 2 the opposite corner, 1 and 3 the others (all clamped): the
// centre truncated to whole pixels and the radii, a radius of 0 taken as 1 so a flat ellipse
// keeps an extent.
struct EllipseShape {
    IntPoint centre{0, 0};
    double radiusX = 0.0;
    double radiusY = 0.0;
};
EllipseShape EllipseOfCorners(const FloatPoint corners[4]);

// The outline points at the angles 0, 0.1, ... (stepped in single precision) below 2 pi: 63
// points, from the rightmost one turning toward +y.
std::vector<FloatPoint> EllipseOutline(const EllipseShape& ellipse);
