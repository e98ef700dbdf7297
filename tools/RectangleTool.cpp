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
            StartPointDrag(*message, ANNOVEX_RECTANGLE, 4);
            return TRUE;

        case WM_MOUSEMOVE:
            // Outside a gesture the tool takes the move and does nothing.
            return OnBoxToolMove(*message, ANNOVEX_RECTANGLE, DrawRectangleRubberBand, TRUE);

        case WM_LBUTTONUP: {
            if (!gesture.dragging) {
                return FALSE;
            }
            const FloatPoint start = gesture.currentPoints[0];
            if (!WithinDropDistance(start, point)) {
                // The corners of the rectangle (or square) to the unclamped end point; a flat
                // one keeps its four corners.
                SetOrderedCorners(BoxCorner(start, point, gesture.shiftHeld));
                CComPtr<IRectangleMarkup> markup;
                if (SUCCEEDED(CreateShapeMarkup(ANNOVEX_RECTANGLE, markup)) &&
                    NormalizeGesturePoints()) {
                    markup->SetRectangle(TakeMarkupId(), gesture.shiftHeld);
                    AddShapePoints(*markup, &IRectangleMarkup::AddRectangleCorner,
                                   gesture.normalizedPoints);
                    AttachDrawnMarkup(markup);
                }
            }
            FinishDrawnShape(ANNOVEX_RECTANGLE, ShapeStartPrompt(ANNOVEX_RECTANGLE));
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            return OnBoxToolShiftKey(*message, ANNOVEX_RECTANGLE);

        default:
            return FALSE;
    }
}
