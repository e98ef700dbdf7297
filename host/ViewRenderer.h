// What the stand-in host's views show of their model: each part as a flat-shaded box, seen
// from one fixed camera (from the front, right and above) and fitted into the view, drawn on a
// light background through GDI. Pictures of views then show where markups sit on the model;
// tests find a part's faces on screen through the same projection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

namespace host {

// A part of the model as an axis-aligned box in model units (y up).
struct SceneBox {
    std::string part;
    std::array<float, 3> low{};
    std::array<float, 3> high{};
    COLORREF colour = RGB(128, 128, 128);
};

// One visible face of a box on screen, with the colour it is drawn in.
struct SceneFace {
    std::string part;
    std::array<POINT, 4> corners{};
    COLORREF colour = 0;
    float depth = 0;  // of the face's centre, larger is farther
    POINT Centre() const;
};

inline constexpr COLORREF kViewBackground = RGB(236, 239, 243);

// The fixed camera fitted to a model and a view size: where a point of the model lands in the
// view's window coordinates (pixels, y down), and how far it is.
class ViewCamera {
public:
    ViewCamera(const std::vector<SceneBox>& boxes, LONG width, LONG height);
    // The window point of a model point, unrounded.
    std::array<float, 2> ToWindow(const std::array<float, 3>& point) const;
    // Larger is farther from the viewer.
    float Depth(const std::array<float, 3>& point) const;

private:
    LONG width_, height_;
    float scale_ = 1, midX_ = 0, midY_ = 0;
};

// The faces the camera sees, in the order they are painted (a box behind another first), for a view
// of `width` x `height` pixels; the model fills about three quarters of the smaller side.
std::vector<SceneFace> ProjectScene(const std::vector<SceneBox>& boxes, LONG width, LONG height);
// Fills the view with the background and paints the faces, each a polygon in its colour.
void DrawScene(HDC dc, const std::vector<SceneBox>& boxes, LONG width, LONG height);

}  // namespace host
