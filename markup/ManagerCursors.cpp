// The cursor the markup manager shows over its view: the tool cursor of the current shape (its
// fill and Shift variants, the anchor while a part is to be picked) from the module's
// group-cursor resources, or a system cursor while a gesture runs. The view window keeps the
// cursor handed to it until the next one replaces it.
#include "markup/AnnovexManager.h"
#include "module/common/RunningServices.h"
#include "platform/mfc/AppModule.h"
#include "platform/resources/Resources.h"
#include "platform/user/Cursor.h"
#include "tools/ShapeTable.h"

using module_common::BrokerInterface;

namespace {

// The tool cursor of a shape from the shape table; 0 for the system arrow, and kNoCursor for
// none at all.
constexpr UINT kNoCursor = 0xFFFFFFFFu;

UINT ToolCursorId(UINT type, int anchor, const MarkupModeContext& context, BOOL shiftHeld) {
    if (anchor == 1) {
        return kAnchorCursor;
    }
    // Anchored text waits for its part under no cursor of its own.
    if (type == ANNOVEX_TEXT && context.anchorMode != ANNOVEX_FLOAT) {
        return kNoCursor;
    }
    const ShapeEntry& shape = ShapeOf(type);
    const bool filled = context.fillMode == ANNOVEX_FILL;
    if (shiftHeld) {
        return filled ? shape.filledShiftCursor : shape.shiftCursor;
    }
    return filled ? shape.filledCursor : shape.cursor;
}

// Hands a cursor to the view window in place of the one it shows for this manager (null: the
// former one withdrawn, none set). With no object broker nothing is done.
HRESULT ShowViewCursor(IQDObjectBroker* broker, ULONG viewHandle, HCURSOR& shown, HCURSOR cursor) {
    if (broker == nullptr) {
        return S_OK;
    }
    CComPtr<IViewWindow> window;
    const HRESULT result = BrokerInterface(broker, viewHandle, window);
    if (FAILED(result)) {
        return result;
    }
    if (shown != nullptr) {
        window->SetViewCursor(shown, 0);
        shown = nullptr;
    }
    if (cursor != nullptr) {
        shown = cursor;
        window->SetViewCursor(cursor, 1);
    }
    return S_OK;
}

}  // namespace

HCURSOR AnnovexManager::LoadToolCursor(UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(static_cast<WORD>(id));
    const HINSTANCE module = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR));
    return module != nullptr ? LoadCursorA(module, name) : nullptr;
}

HRESULT AnnovexManager::SetToolCursor(UINT type, int anchor) {
    if (!objectBroker_) {
        return S_OK;
    }
    const UINT id = ToolCursorId(type, anchor, CurrentContext(), gesture_.shiftHeld);
    HCURSOR cursor = nullptr;
    if (id == 0) {
        cursor = LoadCursorA(nullptr, IDC_ARROW);
    } else if (id != kNoCursor) {
        cursor = LoadToolCursor(id);
    }
    return ShowViewCursor(objectBroker_, viewHandle_, toolCursor_, cursor);
}

HRESULT AnnovexManager::SetArrowOrCrossCursor(UINT type) {
    if (!objectBroker_) {
        return S_OK;
    }
    bool arrow = true;
    switch (type) {
        case ANNOVEX_TEXT:
        case ANNOVEX_POLYLINE:
        case ANNOVEX_POLYGON:
            // A shown text dialog takes the pointer; otherwise the cross marks the next point.
            arrow = textDialogPending_ != FALSE;
            break;
        case ANNOVEX_LINE:
        case ANNOVEX_FREEHAND_LINE:
        case ANNOVEX_RECTANGLE:
        case ANNOVEX_ELLIPSE:
        case ANNOVEX_INSET_IMAGE:
            arrow = false;
            break;
        default:
            break;
    }
    return ShowViewCursor(objectBroker_, viewHandle_, toolCursor_,
                          LoadCursorA(nullptr, arrow ? IDC_ARROW : IDC_CROSS));
}
