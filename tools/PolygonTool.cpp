// The polygon tool: vertices clicked one by one (each segment straight with Shift held), the
// pointer followed by a rubber band that closes the figure, and a double click that makes the
// host's polygon markup. Vertices are kept inside the normalized view, so one that converts to
// the right or bottom edge lands just inside it.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

namespace {

// The largest normalized coordinate below 1 that a vertex keeps (bit pattern 0x3F7FFFEF).
constexpr FLOAT kLastInside = 0.999999f;

FLOAT KeptInside(FLOAT normalized) {
    if (normalized < 0.0f) {
        return 0.0f;
    }
    return normalized >= 1.0f ? kLastInside : normalized;
}

}  // namespace

BOOL AnnovexManager::OnPolygonToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    DrawGesture& gesture = gesture_;
    CGrowableArray<FloatPoint>& vertices = gesture.currentPoints;
    const FloatPoint point = MessagePoint(*message);
    // The pointer, straight from the last vertex with Shift held.
    const auto followed = [&]() {
        const int count = vertices.GetCount();
        return gesture.shiftHeld && count > 0 ? AlongLargerAxis(vertices[count - 1], point) : point;
    };
    switch (message->message) {
        case WM_LBUTTONDOWN:
            if (!InsideView(*message)) {
                return TRUE;
            }
            gesture.gestureWindow = message->hwnd;
            gesture.clickGesture = TRUE;
            SetArrowOrCrossCursor(ANNOVEX_POLYGON);
            return TRUE;

        case WM_LBUTTONUP: {
            // The button up after a double click finds the gesture over and adds nothing.
            if (!InsideView(*message) || !gesture.clickGesture) {
                return TRUE;
            }
            ShowShapePrompt(ANNOVEX_POLYGON, true);
            const bool first = vertices.GetCount() == 0;
            const FloatPoint normalized = NormalizedPoint(followed());
            vertices.Add(
                ViewPointOf(FloatPoint{KeptInside(normalized.x), KeptInside(normalized.y)}));
            if (first) {
                gesture.floatingPoint = point;
            }
            return TRUE;
        }

        case WM_MOUSEMOVE:
            if (vertices.GetCount() == 0) {
                return TRUE;
            }
            ShowShapePrompt(ANNOVEX_POLYGON, true);
            gesture.floatingPoint = followed();
            DrawPolygonRubberBand(gesture);
            KeepBandShown(gesture, true, false);
            return TRUE;

        case WM_LBUTTONDBLCLK: {
            // A double click outside the view leaves the polygon open.
            if (!InsideView(*message)) {
                return TRUE;
            }
            gesture.clickGesture = FALSE;
            CComPtr<IPolygonMarkup> markup;
            if (EnoughVertices(vertices) && SUCCEEDED(CreateShapeMarkup(ANNOVEX_POLYGON, markup)) &&
                NormalizeGesturePoints()) {
                markup->SetPolygonId(TakeMarkupId());
                AddShapePoints(*markup, &IPolygonMarkup::AddPolygonVertex,
                               gesture.normalizedPoints);
                AttachDrawnMarkup(markup);
            }
            FinishDrawnShape(ANNOVEX_POLYGON, ShapeStartPrompt(ANNOVEX_POLYGON));
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            // Wherever the pointer is, so a Shift released outside the view does not stick.
            if (!TrackShiftKey(*message)) {
                return FALSE;
            }
            ShowShapePrompt(ANNOVEX_POLYGON, vertices.GetCount() > 0);
            return TRUE;

        default:
            return FALSE;
    }
}
