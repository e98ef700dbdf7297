// The markup manager as the view's pick sink: while an anchored shape waits for its part, the
// view's own mouse handling is off from the start of a pick to its result; what the pick then
// does for the current shape is HandlePick's.
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"

using module_common::QueryFor;

namespace {

// The view's own handling of mouse input on (1) or off (0); nothing without a view.
HRESULT EnableViewInput(IView3DObjects* view, LONG on) {
    if (view == nullptr) {
        return S_OK;
    }
    CComPtr<IViewWindow> window;
    const HRESULT result = QueryFor(view, &window.p);
    if (FAILED(result)) {
        return result;
    }
    window->EnableViewInput(on);
    return S_OK;
}

}  // namespace

HRESULT AnnovexManager::OnPickStart() {
    ANNOVEX_MODULE_STATE();
    return EnableViewInput(view3D_, 0);
}

HRESULT AnnovexManager::OnPick(IUnknown* pickResult, LONG* handled) {
    ANNOVEX_MODULE_STATE();
    if (handled == nullptr) {
        return E_POINTER;
    }
    *handled = 0;
    const HRESULT result = EnableViewInput(view3D_, 1);
    if (FAILED(result)) {
        return result;
    }
    MarkupModeContext& context = CurrentContext();
    if (pickResult == nullptr) {
        // Empty space was clicked: the shape still waits for its part.
        SetToolCursor(static_cast<UINT>(context.shapeType), context.anchorMode);
        return S_OK;
    }
    if (!context.pickSinkAdvised) {
        return S_OK;
    }
    return HandlePick(pickResult, handled);
}
