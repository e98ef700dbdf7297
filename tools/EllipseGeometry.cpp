// The ellipse tool's centre, radii and outline, as its rules give them.
#include "tools/EllipseGeometry.h"

#include <cmath>

#include "platform/base/FloatToInt.h"

EllipseShape EllipseOfCorners(const FloatPoint corners[4]) {
    const double x0 = static_cast<double>(corners[0].x);
    const double y0 = static_cast<double>(corners[0].y);
    const double ddx = static_cast<double>(corners[2].x) - x0;
    const double ddy = static_cast<double>(corners[2].y) - y0;
    double rx = 0.0;
    double ry = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    // Both branches find the midpoint. For a start of (10, 20) and an opposite corner of (50, 40),
    // vertices 1 and 3 are (50, 20) and (10, 40): rx is -20, ry is 10 and the centre is (30, 30).
    if ((ddx > 0.0 && ddy > 0.0) || (ddx < 0.0 && ddy < 0.0)) {
        rx = (static_cast<double>(corners[3].x) - static_cast<double>(corners[1].x)) * 0.5;
        ry = (static_cast<double>(corners[3].y) - static_cast<double>(corners[1].y)) * 0.5;
        cx = x0 - rx;
        cy = y0 + ry;
    } else {
        rx = ddx * 0.5;
        ry = ddy * 0.5;
        cx = x0 + rx;
        cy = y0 + ry;
    }
    // Replaced only after the centre is computed, so a flat drag does not shift it.
    if (rx == 0.0) {
        rx = 1.0;
    }
    if (ry == 0.0) {
        ry = 1.0;
    }
    EllipseShape shape;
    shape.centre = IntPoint{TruncateToInt<LONG>(cx), TruncateToInt<LONG>(cy)};
    // The half-extents carry the drag's direction as a sign, and a radius must not.
    shape.radiusX = std::fabs(rx);
    shape.radiusY = std::fabs(ry);
    return shape;
}

std::vector<FloatPoint> EllipseOutline(const EllipseShape& ellipse) {
    std::vector<FloatPoint> outline;
    const double cx = static_cast<double>(ellipse.centre.x);
    const double cy = static_cast<double>(ellipse.centre.y);
    // The angle moves on in single precision; the sum is compared before it is rounded back.
    constexpr float kStep = 0.1f;
    float angle = 0.0f;
    double next = 0.0;
    // The first point, at angle 0, is always added.
    do {
        const double a = static_cast<double>(angle);
        outline.push_back(FloatPoint{static_cast<FLOAT>(ellipse.radiusX * std::cos(a) + cx),
                                     static_cast<FLOAT>(ellipse.radiusY * std::sin(a) + cy)});
        // Angle 6.2 gives the last point, as the sum after it, about 6.3, ends the loop.
        next = a + static_cast<double>(kStep);
        angle = static_cast<float>(next);
    } while (next < 6.283185307179586);
    return outline;
}
