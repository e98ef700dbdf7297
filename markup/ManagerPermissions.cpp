// The markup manager's layer permissions: what the layer manager allows of a layer and of the
// view, its notices that editing or creating was refused, and the tools following the edit
// permission of the current layer.
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"

using module_common::QueryFor;

namespace {

// call(permissions) with the layer manager's view permissions; E_POINTER without a layer manager.
template <class Call>
HRESULT WithViewPermissions(ILayerManager* layerManager, Call&& call) {
    if (layerManager == nullptr) {
        return E_POINTER;
    }
    CComPtr<ILayerPermissions> permissions;
    const HRESULT result = QueryFor(layerManager, &permissions.p);
    return FAILED(result) ? result : call(permissions.p);
}

}  // namespace

HRESULT AnnovexManager::CanEdit(ULONG layerId, LONG kind, BOOL* allowed) {
    ANNOVEX_MODULE_STATE();
    if (allowed == nullptr) {
        return E_POINTER;
    }
    if (!layerManager_) {
        return E_FAIL;
    }
    HRESULT result = S_OK;
    if (layerId == 0 && FAILED(result = layerManager_->GetCurrentLayer(&layerId))) {
        return result;
    }
    CComPtr<ILayerPermissionQuery> permissions;
    if (FAILED(result = QueryFor(layerManager_.p, &permissions.p))) {
        return result;
    }
    return permissions->QueryPermission(layerId, kind, allowed);
}

HRESULT AnnovexManager::CanCreate(LONG kind, BOOL* allowed) {
    ANNOVEX_MODULE_STATE();
    if (allowed == nullptr) {
        return E_POINTER;
    }
    return WithViewPermissions(layerManager_, [&](ILayerPermissions* permissions) {
        return permissions->QueryPermission(kind, allowed);
    });
}

HRESULT AnnovexManager::NotifyEditDenied() {
    ANNOVEX_MODULE_STATE();
    return WithViewPermissions(layerManager_, [](ILayerPermissions* permissions) {
        return permissions->NotifyEditDenied();
    });
}

HRESULT AnnovexManager::NotifyCreateDenied() {
    ANNOVEX_MODULE_STATE();
    return WithViewPermissions(layerManager_, [](ILayerPermissions* permissions) {
        return permissions->NotifyCreateDenied();
    });
}

HRESULT AnnovexManager::SetEditEnabled(ULONG, LONG, BOOL enabled) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    if (enabled) {
        pickSinkAdvised_ = FALSE;
        CancelDrawing();
        UpdateInputSinks();
        SetAllMarkupsState(1);
        SetToolCursor(static_cast<UINT>(context.shapeType), static_cast<int>(context.anchorMode));
        return S_OK;
    }
    WithdrawInputSinks();
    const bool anySelected = AnyMarkupInState();
    SetAllMarkupsState(0);
    if (anySelected) {
        RedrawView();
    }
    SetToolCursor(0, 0);
    return S_OK;
}
