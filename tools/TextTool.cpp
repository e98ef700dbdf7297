// The text tool, and the machine it shares with the callout tool: button down inside the view
// keeps the normalized point, button up hands it to the floating text's creation (the callout
// tool's: the floating callout's). Both take every message of their own drag and nothing else.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"
#include "tools/ShapeGeometry.h"

BOOL AnnovexManager::OnTextPointToolEvent(MSG* message, HRESULT (AnnovexManager::*create)()) {
    ANNOVEX_MODULE_STATE();
    if (message == nullptr) {
        return FALSE;
    }
    DrawGesture& gesture = gesture_;
    switch (message->message) {
        case WM_LBUTTONDOWN:
            if (InsideView(*message) && view3D_) {
                const float screen[2] = {MessagePoint(*message).x, MessagePoint(*message).y};
                float normalized[2] = {0.0f, 0.0f};
                if (SUCCEEDED(view3D_->NormalizedScreenPointFromScreenPoint(screen, normalized))) {
                    ClearDrawBuffers();
                    gesture.textPoint = FloatPoint{normalized[0], normalized[1]};
                    gesture.dragging = TRUE;
                }
            }
            return TRUE;

        case WM_LBUTTONUP:
            if (!gesture.dragging) {
                return FALSE;
            }
            if (gesture.textPoint) {
                (this->*create)();
            }
            gesture.dragging = FALSE;
            return TRUE;

        case WM_MOUSEMOVE:
            return gesture.dragging;

        default:
            return FALSE;
    }
}

BOOL AnnovexManager::OnTextToolEvent(MSG* message) {
    return OnTextPointToolEvent(message, &AnnovexManager::ShowFloatingTextDialog);
}
