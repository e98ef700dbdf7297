// The rectangle tool: a drag from one corner to the opposite one, a square with Shift held,
// shown as a rubber band while the button is down and made into the host's rectangle markup
// (four corners, clamped to the view) when it is released.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

BOOL AnnovexManager::OnRectangleToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    DrawGesture& gesture = gesture_;
    const FloatPoint point = MessagePoint(*message);
    switch (message->message) {
        case WM_LBUTTONDOWN:
            UpdateViewRect();
            if (!InsideView(*message)) {
                return TRUE;
            }
            SetArrowOrCrossCursor(ANNOVEX_RECTANGLE);
            ClearDrawBuffers();
            for (int corner = 0; corner < 4; ++corner) {
                gesture.currentPoints.Add(point);
            }
            gesture.dragging = TRUE;
            return TRUE;

        case WM_MOUSEMOVE:
            if (!gesture.dragging) {
                return TRUE;
            }
            SetClampedCorners(gesture.shiftHeld ? SquareCorner(gesture.currentPoints[0], point)
                                                : point);
            DrawRectangleRubberBand(message->hwnd, gesture);
            gesture.previousPoints = gesture.currentPoints;
            ShowShapePrompt(ANNOVEX_RECTANGLE, true);
            return TRUE;

        case WM_LBUTTONUP: {
            if (!gesture.dragging) {
                return FALSE;
            }
            const FloatPoint start = gesture.currentPoints[0];
            if (!WithinDropDistance(start, point)) {
                // The corners of the rectangle (or square) to the unclamped end point; a flat
                // one keeps its four corners.
                const RectCorners corners =
                    CornersInOrder(start, gesture.shiftHeld ? SquareCorner(start, point) : point);
                for (int index = 0; index < 4; ++index) {
                    gesture.currentPoints[index] = ClampToView(corners.points[index]);
                }
                CComPtr<IRectangleMarkup> markup;
                if (SUCCEEDED(CreateShapeMarkup(ANNOVEX_RECTANGLE, markup)) &&
                    NormalizeGesturePoints()) {
                    markup->SetRectangle(TakeMarkupId(), gesture.shiftHeld);
                    for (int index = 0; index < gesture.normalizedPoints.GetCount(); ++index) {
                        const FloatPoint& corner = gesture.normalizedPoints[index];
                        markup->AddRectangleCorner(corner.x, corner.y);
                    }
                    AttachDrawnMarkup(markup);
                }
            }
            FinishDrawnShape(ANNOVEX_RECTANGLE, ShapeStartPrompt(ANNOVEX_RECTANGLE));
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message->wParam != static_cast<WPARAM>(VK_SHIFT)) {
                return FALSE;
            }
            gesture.shiftHeld = message->message == WM_KEYDOWN ? TRUE : FALSE;
            // Outside a gesture the cursor shows the square or the rectangle.
            if (!gesture.dragging) {
                SetToolCursor(ANNOVEX_RECTANGLE, ANNOVEX_FLOAT);
            }
            ShowShapePrompt(ANNOVEX_RECTANGLE, gesture.currentPoints.GetCount() > 0);
            return TRUE;

        default:
            return FALSE;
    }
}
