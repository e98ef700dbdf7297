// The line tool: button down starts the line at the pointer, every move drags its end (along
// the larger axis with Shift held, kept inside the view) with a rubber band, button up makes a
// host line markup unless the drag was too short; Shift changes the prompt.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/LineEnds.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

namespace {

constexpr UINT kLine = ANNOVEX_LINE;

}  // namespace

BOOL AnnovexManager::OnLineToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    if (message == nullptr) {
        return FALSE;
    }
    DrawGesture& gesture = gesture_;
    MarkupModeContext& context = CurrentContext();
    const FloatPoint pointer = MessagePoint(*message);
    // The end point under the pointer, constrained and clamped, with the decorations of the
    // line from the start to it.
    auto trackEnd = [&] {
        const FloatPoint start = gesture.currentPoints[0];
        const FloatPoint end =
            ClampToView(gesture.shiftHeld ? AlongLargerAxis(start, pointer) : pointer);
        gesture.currentPoints[1] = end;
        BuildLineEnd(gesture, context, start.x, start.y, end.x, end.y, true);
        BuildLineEnd(gesture, context, start.x, start.y, end.x, end.y, false);
    };
    const bool lineHeld = gesture.dragging && gesture.currentPoints.GetCount() >= 2;

    switch (message->message) {
        case WM_LBUTTONDOWN:
            StartPointDrag(*message, kLine, 2);
            return TRUE;

        case WM_MOUSEMOVE:
            if (!gesture.dragging) {
                return FALSE;
            }
            ShowShapePrompt(kLine, true);
            if (lineHeld) {
                trackEnd();
                DrawLineRubberBand(message->hwnd, gesture, context);
                KeepBandShown(gesture, false, true);
            }
            return TRUE;

        case WM_LBUTTONUP: {
            if (!gesture.dragging) {
                return FALSE;
            }
            if (lineHeld && !WithinDropDistance(gesture.currentPoints[0], pointer)) {
                trackEnd();
                CComPtr<ILineMarkup> line;
                if (SUCCEEDED(CreateShapeMarkup(kLine, line)) && NormalizeGesturePoints()) {
                    const FloatPoint* ends = gesture.normalizedPoints.GetData();
                    line->SetLine(TakeMarkupId(), ends[0].x, ends[0].y, ends[1].x, ends[1].y, 0, 0,
                                  0, 0, 0, 0);
                    HandLineEndsToMarkup(line);
                    AttachDrawnMarkup(line);
                }
            }
            FinishDrawnShape(kLine, ShapeOf(kLine).prompts[0]);
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            if (!TrackShiftKey(*message)) {
                return FALSE;
            }
            ShowShapePrompt(kLine, gesture.dragging != FALSE);
            return TRUE;

        default:
            return FALSE;
    }
}
