// The steps every drawing tool shares: the prompt by the choice rule, the start of a drag, the
// corners of a four-corner drag, the Shift flag, the vertices normalized by the view, the markup
// id, the made markup's attributes and attach, and the end of the gesture.
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "res/resource.h"
#include "tools/RubberBand.h"
#include "tools/ShapeGeometry.h"
#include "tools/ShapeTable.h"

namespace {

// A point through one of the view's conversions: (0, 0) without a view, else what the view
// gives, with its answer in `result` when asked.
FloatPoint ThroughView(IView3DObjects* view,
                       HRESULT (IView3DObjects::*convert)(const float*, float*), FloatPoint point,
                       HRESULT* result = nullptr) {
    const float in[2] = {point.x, point.y};
    float out[2] = {0.0f, 0.0f};
    const HRESULT answer = view != nullptr ? (view->*convert)(in, out) : E_POINTER;
    if (result != nullptr) {
        *result = answer;
    }
    return FloatPoint{out[0], out[1]};
}

}  // namespace

void AnnovexManager::ShowShapePrompt(UINT type, bool pointsHeld) {
    SetPromptId(ShapePrompt(type, pointsHeld, gesture_.shiftHeld != FALSE,
                            CurrentContext().fillMode == ANNOVEX_FILL));
}

bool AnnovexManager::NormalizeGesturePoints() {
    if (!view3D_) {
        return false;
    }
    for (int i = 0; i < gesture_.currentPoints.GetCount(); ++i) {
        HRESULT result = S_OK;
        const FloatPoint normalized =
            ThroughView(view3D_, &IView3DObjects::NormalizedScreenPointFromScreenPoint,
                        gesture_.currentPoints[i], &result);
        if (FAILED(result)) {
            return false;
        }
        gesture_.normalizedPoints.Add(normalized);
    }
    return true;
}

LONG AnnovexManager::TakeMarkupId() {
    const LONG id = markupIdCounter_;
    // Unsigned, so that the counter wraps instead of overflowing after some 238 million markups.
    markupIdCounter_ = static_cast<LONG>(static_cast<ULONG>(markupIdCounter_) + 9u);
    return id;
}

void AnnovexManager::AttachDrawnMarkup(IUnknown* shape) {
    CComPtr<IAnnotationObject3D> markup;
    if (FAILED(module_common::QueryFor(shape, &markup.p))) {
        return;
    }
    // A markup whose attributes could not all be given keeps the host's for the rest.
    ApplyCurrentAttributes(markup);
    const bool anchored = CurrentContext().anchorMode == ANNOVEX_ANCHOR;
    AttachMarkup(markup, anchored ? static_cast<LONG>(picked_.nodeInstance) : 1, 0, 0, 1);
}

void AnnovexManager::FinishDrawnShape(UINT type, UINT floatingPrompt) {
    MarkupModeContext& context = CurrentContext();
    if (context.anchorMode == ANNOVEX_ANCHOR) {
        // Every anchored shape starts with a new pick.
        UpdateInputSinks();
        SetToolCursor(static_cast<UINT>(context.shapeType), context.anchorMode);
        SetPromptId(IDS_PROMPT_SHAPE_ANCHORED);
    } else {
        SetToolCursor(type, ANNOVEX_FLOAT);
        SetPromptId(floatingPrompt);
    }
    gesture_.dragging = FALSE;
    gesture_.gestureWindow = nullptr;
    ClearDrawBuffers();
    RedrawView();
}

FloatPoint AnnovexManager::NormalizedPoint(FloatPoint viewPoint) {
    return ThroughView(view3D_, &IView3DObjects::NormalizedScreenPointFromScreenPoint, viewPoint);
}

FloatPoint AnnovexManager::ViewPointOf(FloatPoint normalizedPoint) {
    return ThroughView(view3D_, &IView3DObjects::ScreenPointFromNormalizedScreenPoint,
                       normalizedPoint);
}

UINT AnnovexManager::ShapeStartPrompt(UINT type) {
    return ShapePrompt(type, false, gesture_.shiftHeld != FALSE,
                       CurrentContext().fillMode == ANNOVEX_FILL);
}

void AnnovexManager::SetClampedCorners(FloatPoint corner) {
    CGrowableArray<FloatPoint>& points = gesture_.currentPoints;
    const FloatPoint start = points[0];
    points[1] = ClampToView(FloatPoint{corner.x, start.y});
    points[2] = ClampToView(corner);
    points[3] = ClampToView(FloatPoint{start.x, corner.y});
}

bool AnnovexManager::StartPointDrag(const MSG& message, UINT type, int points) {
    UpdateViewRect();
    if (!InsideView(message)) {
        return false;
    }
    SetArrowOrCrossCursor(type);
    ClearDrawBuffers();
    const FloatPoint pointer = MessagePoint(message);
    for (int point = 0; point < points; ++point) {
        gesture_.currentPoints.Add(pointer);
    }
    gesture_.dragging = TRUE;
    return true;
}

void AnnovexManager::DragCorners(const MSG& message, UINT type, FloatPoint corner,
                                 void (*drawRubberBand)(HWND, const DrawGesture&)) {
    SetClampedCorners(corner);
    drawRubberBand(message.hwnd, gesture_);
    KeepBandShown(gesture_, false, false);
    ShowShapePrompt(type, true);
}

void AnnovexManager::SetOrderedCorners(FloatPoint corner) {
    const RectCorners corners = CornersInOrder(gesture_.currentPoints[0], corner);
    for (int index = 0; index < 4; ++index) {
        gesture_.currentPoints[index] = ClampToView(corners.points[index]);
    }
}

bool AnnovexManager::TrackShiftKey(const MSG& message) {
    if (message.wParam != static_cast<WPARAM>(VK_SHIFT)) {
        return false;
    }
    gesture_.shiftHeld = message.message == WM_KEYDOWN ? TRUE : FALSE;
    return true;
}

BOOL AnnovexManager::OnBoxToolMove(const MSG& message, UINT type,
                                   void (*drawRubberBand)(HWND, const DrawGesture&), BOOL idle) {
    if (!gesture_.dragging) {
        return idle;
    }
    DragCorners(message, type,
                BoxCorner(gesture_.currentPoints[0], MessagePoint(message), gesture_.shiftHeld),
                drawRubberBand);
    return TRUE;
}

BOOL AnnovexManager::OnBoxToolShiftKey(const MSG& message, UINT type) {
    if (!TrackShiftKey(message)) {
        return FALSE;
    }
    // Outside a gesture the cursor shows the square or circle, or the rectangle or ellipse.
    if (!gesture_.dragging) {
        SetToolCursor(type, ANNOVEX_FLOAT);
    }
    ShowShapePrompt(type, gesture_.currentPoints.GetCount() > 0);
    return TRUE;
}
