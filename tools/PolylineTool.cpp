// The polyline tool: each click adds a vertex (with Shift on the larger axis from the last
// one), the pointer drags a rubber band from the last vertex, and a double click makes a host
// polyline markup of the vertices unless they are too few or too close. Mouse messages outside
// the view are taken and ignored; Shift changes the prompt wherever the pointer is, so a Shift
// released outside the view does not stick.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/LineEnds.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

namespace {

constexpr UINT kPolyline = ANNOVEX_POLYLINE;

bool IsMouseMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK ||
           message == WM_MOUSEMOVE;
}

}  // namespace

BOOL AnnovexManager::OnPolylineToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    if (message == nullptr) {
        return FALSE;
    }
    DrawGesture& gesture = gesture_;
    MarkupModeContext& context = CurrentContext();
    CGrowableArray<FloatPoint>& vertices = gesture.currentPoints;
    const FloatPoint pointer = MessagePoint(*message);
    // The pointer, with Shift held moved onto the larger axis from the last vertex.
    auto constrained = [&] {
        const int count = vertices.GetCount();
        return gesture.shiftHeld && count > 0 ? AlongLargerAxis(vertices[count - 1], pointer)
                                              : pointer;
    };

    if (IsMouseMessage(message->message) && !InsideView(*message)) {
        return TRUE;
    }
    switch (message->message) {
        case WM_LBUTTONDOWN:
            gesture.gestureWindow = message->hwnd;
            gesture.clickGesture = TRUE;
            SetArrowOrCrossCursor(kPolyline);
            return TRUE;

        case WM_LBUTTONUP:
            if (gesture.clickGesture) {
                ShowShapePrompt(kPolyline, true);
                vertices.Add(constrained());
                if (vertices.GetCount() == 1) {
                    gesture.floatingPoint = pointer;
                }
            }
            return TRUE;

        case WM_MOUSEMOVE: {
            const int count = vertices.GetCount();
            if (count == 0) {
                return TRUE;
            }
            ShowShapePrompt(kPolyline, true);
            gesture.floatingPoint = constrained();
            const FloatPoint first = vertices[0];
            const FloatPoint second = count >= 2 ? vertices[1] : gesture.floatingPoint;
            const FloatPoint last = vertices[count - 1];
            BuildLineEnd(gesture, context, first.x, first.y, second.x, second.y, true);
            BuildLineEnd(gesture, context, last.x, last.y, gesture.floatingPoint.x,
                         gesture.floatingPoint.y, false);
            DrawPolylineRubberBand(gesture, context);
            KeepBandShown(gesture, true, true);
            return TRUE;
        }

        case WM_LBUTTONDBLCLK: {
            gesture.clickGesture = FALSE;
            const int count = vertices.GetCount();
            CComPtr<IPolylineMarkup> polyline;
            if (EnoughVertices(vertices) && SUCCEEDED(CreateShapeMarkup(kPolyline, polyline)) &&
                NormalizeGesturePoints()) {
                polyline->SetPolylineId(TakeMarkupId());
                AddShapePoints(*polyline, &IPolylineMarkup::AddPolylineVertex,
                               gesture.normalizedPoints);
                // The decorations of the finished stroke: on its first and its last segment.
                const FloatPoint first = vertices[0], second = vertices[1];
                const FloatPoint beforeLast = vertices[count - 2], last = vertices[count - 1];
                BuildLineEnd(gesture, context, first.x, first.y, second.x, second.y, true);
                BuildLineEnd(gesture, context, beforeLast.x, beforeLast.y, last.x, last.y, false);
                HandLineEndsToMarkup(polyline);
                AttachDrawnMarkup(polyline);
            }
            FinishDrawnShape(kPolyline, ShapePrompt(kPolyline, false, gesture.shiftHeld != FALSE,
                                                    context.fillMode == ANNOVEX_FILL));
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            if (!TrackShiftKey(*message)) {
                return FALSE;
            }
            ShowShapePrompt(kPolyline, vertices.GetCount() > 0 || gesture.dragging);
            return TRUE;

        default:
            return FALSE;
    }
}
