// The markup manager as the view's event sink: while a floating drawing tool is active the host
// view passes it every window message, and the tool of the current context's shape handles it.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::OnViewEvent(LONG* consumed, MSG* message) {
    ANNOVEX_MODULE_STATE();
    if (consumed == nullptr || message == nullptr) {
        return S_OK;
    }
    BOOL used = FALSE;
    switch (CurrentContext().shapeType) {
        case ANNOVEX_TEXT:
            used = OnTextToolEvent(message);
            break;
        case ANNOVEX_LINE:
            used = OnLineToolEvent(message);
            break;
        case ANNOVEX_POLYLINE:
            used = OnPolylineToolEvent(message);
            break;
        case ANNOVEX_FREEHAND_LINE:
            used = OnFreehandToolEvent(message);
            break;
        case ANNOVEX_RECTANGLE:
            used = OnRectangleToolEvent(message);
            break;
        case ANNOVEX_POLYGON:
            used = OnPolygonToolEvent(message);
            break;
        case ANNOVEX_ELLIPSE:
            used = OnEllipseToolEvent(message);
            break;
        case ANNOVEX_INSET_IMAGE:
            // Without a chosen image there is nothing to place.
            if (insetImageFile_.IsEmpty()) {
                return S_OK;
            }
            used = OnInsetImageToolEvent(message);
            break;
        case PINNOTE_CALLOUT:
            used = OnCalloutToolEvent(message);
            break;
        default:
            // The select shapes leave the message to the view, as the host set consumed.
            return S_OK;
    }
    *consumed = used;
    return S_OK;
}
