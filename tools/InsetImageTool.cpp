// The inset image tool: a drag whose horizontal reach gives the width of the image's frame, its
// height following the chosen image's aspect ratio; shown as a rubber band and made into the
// host's inset image markup with the image file's path (the host loads the image itself).
#include <cmath>
#include <string>

#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "module/common/WideText.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

BOOL AnnovexManager::OnInsetImageToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    DrawGesture& gesture = gesture_;
    const FloatPoint point = MessagePoint(*message);
    // The frame's corner opposite the start: as wide as the drag reaches along x, as high as the
    // image's aspect ratio makes that (the inset image command keeps no image without pixels).
    const auto frameCorner = [&](FloatPoint start) {
        const FLOAT width = std::fabs(point.x - start.x);
        const FLOAT height = insetImageSize_.cx > 0
                                 ? width * static_cast<FLOAT>(insetImageSize_.cy) /
                                       static_cast<FLOAT>(insetImageSize_.cx)
                                 : 0.0f;
        return CornerToward(start, point, width, height);
    };
    switch (message->message) {
        case WM_LBUTTONDOWN:
            StartPointDrag(*message, ANNOVEX_INSET_IMAGE, 4);
            return TRUE;

        case WM_MOUSEMOVE:
            if (!gesture.dragging) {
                return TRUE;
            }
            DragCorners(*message, ANNOVEX_INSET_IMAGE, frameCorner(gesture.currentPoints[0]),
                        DrawRectangleRubberBand);
            return TRUE;

        case WM_LBUTTONUP: {
            if (!gesture.dragging) {
                return FALSE;
            }
            const FloatPoint start = gesture.currentPoints[0];
            // The frame's size follows the horizontal reach alone, so a drag that reaches no
            // farther than the drop distance along x would make an image of no width.
            if (std::fabs(point.x - start.x) > kDropDistance) {
                SetOrderedCorners(frameCorner(start));
                CComPtr<IInsetImageMarkup> markup;
                if (SUCCEEDED(CreateShapeMarkup(ANNOVEX_INSET_IMAGE, markup)) &&
                    NormalizeGesturePoints()) {
                    // The path as the host's markup takes it, through the thread's ANSI code page.
                    const std::u16string path = module_common::WideFromAnsi(insetImageFile_);
                    markup->SetInsetImage(TakeMarkupId(), path.c_str());
                    AddShapePoints(*markup, &IInsetImageMarkup::AddInsetImageCorner,
                                   gesture.normalizedPoints);
                    AttachDrawnMarkup(markup);
                }
            }
            FinishDrawnShape(ANNOVEX_INSET_IMAGE, ShapeStartPrompt(ANNOVEX_INSET_IMAGE));
            return TRUE;
        }

        default:
            // No Shift handling: the frame follows the image.
            return FALSE;
    }
}
