// The ellipse tool: a drag that spans the rectangle the ellipse is inscribed in, a circle with
// Shift held, shown as a rubber band and made into the host's ellipse markup from its centre,
// its radii in normalized units and 63 points of its outline.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/EllipseGeometry.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeMarkup.h"

BOOL AnnovexManager::OnEllipseToolEvent(MSG* message) {
    ANNOVEX_MODULE_STATE();
    DrawGesture& gesture = gesture_;
    const FloatPoint point = MessagePoint(*message);
    switch (message->message) {
        case WM_LBUTTONDOWN:
            if (StartPointDrag(*message, ANNOVEX_ELLIPSE, 4)) {
                gesture.ellipseCentre = IntPoint{0, 0};
            }
            return TRUE;

        case WM_MOUSEMOVE:
            // Outside a gesture the move is the view's.
            return OnBoxToolMove(*message, ANNOVEX_ELLIPSE, DrawEllipseRubberBand, FALSE);

        case WM_LBUTTONUP: {
            if (!gesture.dragging) {
                return FALSE;
            }
            const FloatPoint start = gesture.currentPoints[0];
            if (!WithinDropDistance(start, point)) {
                gesture.normalizedPoints.RemoveAll();
                SetClampedCorners(BoxCorner(start, point, gesture.shiftHeld));
                const EllipseShape ellipse = EllipseOfCorners(gesture.currentPoints.GetData());
                gesture.ellipseCentre = ellipse.centre;
                // The radii in normalized units: the view's origin moved by them.
                const FloatPoint origin = ViewPointOf(FloatPoint{0.0f, 0.0f});
                const FloatPoint reach =
                    NormalizedPoint(FloatPoint{origin.x + static_cast<FLOAT>(ellipse.radiusX),
                                               origin.y + static_cast<FLOAT>(ellipse.radiusY)});
                gestureValues_[1] = static_cast<double>(reach.x);
                gestureValues_[2] = static_cast<double>(reach.y);

                CComPtr<IEllipseMarkup> markup;
                if (SUCCEEDED(CreateShapeMarkup(ANNOVEX_ELLIPSE, markup))) {
                    // The centre first, then the outline.
                    gesture.normalizedPoints.Add(
                        NormalizedPoint(FloatPoint{static_cast<FLOAT>(ellipse.centre.x),
                                                   static_cast<FLOAT>(ellipse.centre.y)}));
                    for (const FloatPoint& outline : EllipseOutline(ellipse)) {
                        gesture.normalizedPoints.Add(NormalizedPoint(outline));
                    }
                    markup->SetEllipse(TakeMarkupId(), gesture.shiftHeld, gestureValues_[0],
                                       gestureValues_[1], gestureValues_[2]);
                    AddShapePoints(*markup, &IEllipseMarkup::AddEllipsePoint,
                                   gesture.normalizedPoints);
                    AttachDrawnMarkup(markup);
                }
            }
            gestureValues_[0] = -1.0;
            FinishDrawnShape(ANNOVEX_ELLIPSE, ShapeStartPrompt(ANNOVEX_ELLIPSE));
            return TRUE;
        }

        case WM_KEYDOWN:
        case WM_KEYUP:
            return OnBoxToolShiftKey(*message, ANNOVEX_ELLIPSE);

        default:
            return FALSE;
    }
}
