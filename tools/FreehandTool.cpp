// The freehand tool: button down inside the view starts the stroke, every move while the
// button is held adds the pointer (kept inside the view) with a rubber band, and button up
// makes a host freehand markup unless the stroke is too short. Shift means nothing here.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "platform/base/FloatToInt.h"
#include "tools/LineEnds.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

namespace {

constexpr UINT kFreehand = ANNOVEX_FREEHAND_LINE;

}  // namespace

BOOL AnnovexManager::OnFreehandToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    if (message == nullptr) {
        return FALSE;
    }
    DrawGesture& gesture = gesture_;
    MarkupModeContext& context = CurrentContext();
    CGrowableArray<FloatPoint>& points = gesture.currentPoints;

    switch (message->message) {
        case WM_LBUTTONDOWN:
            return StartPointDrag(*message, kFreehand, 1) ? TRUE : FALSE;

        case WM_MOUSEMOVE: {
            if (!gesture.dragging) {
                return FALSE;
            }
            ShowShapePrompt(kFreehand, true);
            // The host's message itself carries the clamped point on.
            const FloatPoint clamped = ClampToView(MessagePoint(*message));
            message->pt.x = TruncateToInt<LONG>(clamped.x);
            message->pt.y = TruncateToInt<LONG>(clamped.y);
            points.Add(MessagePoint(*message));
            const int count = points.GetCount();
            if (count >= 2) {
                BuildLineEnd(gesture, context, points[0].x, points[0].y, points[1].x, points[1].y,
                             true);
                BuildLineEnd(gesture, context, points[count - 2].x, points[count - 2].y,
                             points[count - 1].x, points[count - 1].y, false);
            }
            DrawFreehandRubberBand(message->hwnd, gesture, context);
            KeepBandShown(gesture, false, true);
            return TRUE;
        }

        case WM_LBUTTONUP: {
            // Also without a stroke: the prompt and cursor go back to the start.
            gesture.dragging = FALSE;
            CComPtr<IFreehandMarkup> freehand;
            if (EnoughVertices(points) && SUCCEEDED(CreateShapeMarkup(kFreehand, freehand)) &&
                NormalizeGesturePoints()) {
                freehand->SetFreehandId(TakeMarkupId());
                AddShapePoints(*freehand, &IFreehandMarkup::AddFreehandVertex,
                               gesture.normalizedPoints);
                HandLineEndsToMarkup(freehand);
                AttachDrawnMarkup(freehand);
            }
            FinishDrawnShape(kFreehand, ShapeOf(kFreehand).prompts[0]);
            return TRUE;
        }

        default:
            return FALSE;
    }
}
