// The fixed camera's projection (orthographic, turned 35 degrees about the vertical and
// tilted 25 degrees down), back-face culling, flat shading by one light, and painting by depth.
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PensBrushes.h"

namespace host {
namespace {

using Vector = std::array<float, 3>;

constexpr float kYaw = 0.61086524f;    // 35 degrees
constexpr float kPitch = 0.43633231f;  // 25 degrees

// Camera space: x to the right, y up, z away from the viewer, who looks from the front, the
// right and above (world x right, y up, z to the front).
Vector ToCamera(const Vector& v) {
    const float c = std::cos(kYaw), s = std::sin(kYaw);
    const float cp = std::cos(kPitch), sp = std::sin(kPitch);
    return {c * v[0] - s * v[2], -s * sp * v[0] + cp * v[1] - c * sp * v[2],
            -(s * cp * v[0] + sp * v[1] + c * cp * v[2])};
}

// Whether `back` must be painted before `front`: apart along an axis with `back` on its low
// side, so farther from a camera that looks from the high side of every axis.
bool Behind(const SceneBox& back, const SceneBox& front) {
    for (size_t axis = 0; axis < 3; ++axis) {
        if (back.high[axis] <= front.low[axis])
            return true;
    }
    return false;
}

// The boxes in painting order; boxes that overlap keep the order they came in.
std::vector<const SceneBox*> PaintingOrder(const std::vector<SceneBox>& boxes) {
    std::vector<const SceneBox*> left, order;
    for (const SceneBox& box : boxes)
        left.push_back(&box);
    while (!left.empty()) {
        size_t next = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            bool blocked = false;
            for (size_t j = 0; j < left.size() && !blocked; ++j)
                blocked = j != i && Behind(*left[j], *left[i]);
            if (!blocked) {
                next = i;
                break;
            }
        }
        order.push_back(left[next]);
        left.erase(left.begin() + static_cast<long>(next));
    }
    return order;
}

// Light from the upper left front, in camera space; faces turned to it are lighter.
float Shade(const Vector& normal) {
    Vector light = {-0.45f, 0.75f, -0.5f};
    const float length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    float dot = 0;
    for (int i = 0; i < 3; ++i)
        dot += normal[static_cast<size_t>(i)] * light[static_cast<size_t>(i)] / length;
    return 0.55f + 0.45f * std::max(0.0f, dot);
}

COLORREF Scaled(COLORREF colour, float factor) {
    auto channel = [factor](BYTE value) {
        return static_cast<BYTE>(std::min(255.0f, std::round(static_cast<float>(value) * factor)));
    };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

struct Face {
    int axis;       // 0, 1, 2
    bool positive;  // the face on the box's high side
};

}  // namespace

POINT SceneFace::Centre() const {
    LONG x = 0, y = 0;
    for (const POINT& corner : corners) {
        x += corner.x;
        y += corner.y;
    }
    return POINT{x / 4, y / 4};
}

ViewCamera::ViewCamera(const std::vector<SceneBox>& boxes, LONG width, LONG height)
    : width_(width), height_(height) {
    // The extent of every corner on screen, to fit the model into the view.
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const SceneBox& box : boxes) {
        for (int corner = 0; corner < 8; ++corner) {
            Vector v = {(corner & 1) ? box.high[0] : box.low[0],
                        (corner & 2) ? box.high[1] : box.low[1],
                        (corner & 4) ? box.high[2] : box.low[2]};
            Vector c = ToCamera(v);
            left = std::min(left, c[0]);
            right = std::max(right, c[0]);
            bottom = std::min(bottom, c[1]);
            top = std::max(top, c[1]);
        }
    }
    if (boxes.empty() || width <= 0 || height <= 0)
        return;
    const float spanX = std::max(right - left, 1e-3f), spanY = std::max(top - bottom, 1e-3f);
    scale_ =
        0.75f * std::min(static_cast<float>(width) / spanX, static_cast<float>(height) / spanY);
    midX_ = (left + right) / 2;
    midY_ = (bottom + top) / 2;
}

std::array<float, 2> ViewCamera::ToWindow(const std::array<float, 3>& point) const {
    const Vector c = ToCamera(point);
    return {static_cast<float>(width_) / 2 + (c[0] - midX_) * scale_,
            static_cast<float>(height_) / 2 - (c[1] - midY_) * scale_};
}

float ViewCamera::Depth(const std::array<float, 3>& point) const {
    return ToCamera(point)[2];
}

std::vector<SceneFace> ProjectScene(const std::vector<SceneBox>& boxes, LONG width, LONG height) {
    std::vector<SceneFace> faces;
    if (boxes.empty() || width <= 0 || height <= 0)
        return faces;
    const ViewCamera camera(boxes, width, height);
    const Face kFaces[] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}};
    for (const SceneBox* painted : PaintingOrder(boxes)) {
        const SceneBox& box = *painted;
        for (const Face& face : kFaces) {
            Vector normal = {0, 0, 0};
            normal[static_cast<size_t>(face.axis)] = face.positive ? 1.0f : -1.0f;
            const Vector seen = ToCamera(normal);
            if (seen[2] >= 0)
                continue;  // turned away from the camera
            // The face's four corners in order around it.
            const size_t a = static_cast<size_t>((face.axis + 1) % 3);
            const size_t b = static_cast<size_t>((face.axis + 2) % 3);
            const size_t n = static_cast<size_t>(face.axis);
            SceneFace out;
            out.part = box.part;
            out.colour = Scaled(box.colour, Shade(seen));
            float depth = 0;
            const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (size_t i = 0; i < 4; ++i) {
                Vector v{};
                v[n] = face.positive ? box.high[n] : box.low[n];
                v[a] = order[i][0] ? box.high[a] : box.low[a];
                v[b] = order[i][1] ? box.high[b] : box.low[b];
                depth += camera.Depth(v) / 4;
                const std::array<float, 2> at = camera.ToWindow(v);
                out.corners[i] = POINT{static_cast<LONG>(std::lround(at[0])),
                                       static_cast<LONG>(std::lround(at[1]))};
            }
            out.depth = depth;
            faces.push_back(out);
        }
    }
    return faces;
}

void DrawScene(HDC dc, const std::vector<SceneBox>& boxes, LONG width, LONG height) {
    const RECT all = {0, 0, width, height};
    HBRUSH background = CreateSolidBrush(kViewBackground);
    FillRect(dc, &all, background);
    DeleteObject(background);
    for (const SceneFace& face : ProjectScene(boxes, width, height)) {
        HBRUSH brush = CreateSolidBrush(face.colour);
        HPEN pen = CreatePen(PS_SOLID, 1, face.colour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Polygon(dc, face.corners.data(), 4);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
}

}  // namespace host
