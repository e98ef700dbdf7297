// What the markup manager tells about itself: the current context's GUI state, shape, anchor
// and fill, the active mode, the redraw, the authoring binding and the remove-all prompt, and
// the three methods that do nothing in this module.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::GetGUIState(ULONG* state) {
    ANNOVEX_MODULE_STATE();
    if (state == nullptr) {
        return E_POINTER;
    }
    *state = CurrentContext().guiState;
    return S_OK;
}

HRESULT AnnovexManager::GetShapeToDrawMode(annotationType* shape) {
    ANNOVEX_MODULE_STATE();
    if (shape == nullptr) {
        return E_POINTER;
    }
    *shape = CurrentContext().shapeType;
    return S_OK;
}

HRESULT AnnovexManager::GetAnchorMode(annotationAnchorType* anchor) {
    ANNOVEX_MODULE_STATE();
    if (anchor == nullptr) {
        return E_POINTER;
    }
    *anchor = CurrentContext().anchorMode;
    return S_OK;
}

HRESULT AnnovexManager::GetFillMode(annotationFillType* fill) {
    ANNOVEX_MODULE_STATE();
    if (fill == nullptr) {
        return E_POINTER;
    }
    *fill = CurrentContext().fillMode;
    return S_OK;
}

HRESULT AnnovexManager::GetActiveMode(MARKUP_MODE* mode) {
    ANNOVEX_MODULE_STATE();
    if (mode == nullptr) {
        return E_POINTER;
    }
    *mode = activeMode_;
    return S_OK;
}

HRESULT AnnovexManager::Redraw() {
    ANNOVEX_MODULE_STATE();
    RedrawView();
    return S_OK;
}

HRESULT AnnovexManager::SetAuthoringService(IAuthoringObject* authoring) {
    ANNOVEX_MODULE_STATE();
    if (authoring == nullptr) {
        return E_POINTER;  // the former service stays
    }
    authoringService_ = authoring;
    return S_OK;
}

HRESULT AnnovexManager::SetRemoveAllPrompt(LONG prompt) {
    ANNOVEX_MODULE_STATE();
    removeAllPrompt_ = prompt;
    return S_OK;
}

HRESULT AnnovexManager::GetRemoveAllPrompt(LONG* prompt) {
    ANNOVEX_MODULE_STATE();
    if (prompt == nullptr) {
        return E_POINTER;
    }
    *prompt = removeAllPrompt_;
    return S_OK;
}

// The host's type library has these three; this module implements none of them.
HRESULT AnnovexManager::ProcessFloatTextDialog(BYTE*) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::WalkTreeAndAddMarkup(LONG*) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::AddMarkup(GUID, ULONG, BYTE*, IAnnotationObject3D** markup) {
    ANNOVEX_MODULE_STATE();
    if (markup != nullptr) {
        *markup = nullptr;
    }
    return E_NOTIMPL;
}
