// The module manager's commands: the module-wide tool state and its getters, the command
// target's state and execution, command replay and the module's menus, and the command
// service sink. The commands themselves fill these in.
#include "module/common/ModuleState.h"
#include "module/objects/AnnovexModuleManager.h"

HRESULT AnnovexModuleManager::GetState(annotationType type, ULONG* state) {
    ANNOVEX_MODULE_STATE();
    if (state == nullptr) {
        return E_POINTER;
    }
    if (type >= ANNOVEX_TEXT && type <= ANNOVEX_INSET_IMAGE) {
        *state = static_cast<ULONG>(tools_.markupToolFlags[type - ANNOVEX_TEXT]);
    } else if (type == PINNOTE_CALLOUT && Edition().currentManagerInterfaces) {
        *state = static_cast<ULONG>(tools_.calloutToolFlag);
    }
    // The select tools and unknown types leave the caller's value as it was.
    return S_OK;
}

HRESULT AnnovexModuleManager::GetAnnovexMode(LONG* p_bMarkupEnabled_o,
                                             annotationAnchorType* p_bAnchorEnabled_o,
                                             annotationFillType* p_bFillEnabled_o,
                                             annotationType* p_MarkupType_o) {
    ANNOVEX_MODULE_STATE();
    if (p_bMarkupEnabled_o == nullptr || p_bAnchorEnabled_o == nullptr ||
        p_bFillEnabled_o == nullptr || p_MarkupType_o == nullptr) {
        return E_POINTER;
    }
    return E_NOTIMPL;
}

HRESULT AnnovexModuleManager::GetAnchor(ULONG* state) {
    ANNOVEX_MODULE_STATE();
    return state == nullptr ? E_POINTER : E_NOTIMPL;
}

HRESULT AnnovexModuleManager::GetFill(ULONG* state) {
    ANNOVEX_MODULE_STATE();
    return state == nullptr ? E_POINTER : E_NOTIMPL;
}

HRESULT AnnovexModuleManager::GetCommandState(ULONG, ULONG* flags) {
    ANNOVEX_MODULE_STATE();
    return flags == nullptr ? E_POINTER : E_UNEXPECTED;
}

HRESULT AnnovexModuleManager::ExecuteCommand(ULONG) {
    ANNOVEX_MODULE_STATE();
    return E_UNEXPECTED;
}

HRESULT AnnovexModuleManager::ReplayCommand(ULONG) {
    return S_OK;
}

HRESULT AnnovexModuleManager::QueryHandledCodes(const LONG* codes, LONG count, LONG* flags,
                                                LONG* handled) {
    ANNOVEX_MODULE_STATE();
    if ((count > 0 && (codes == nullptr || flags == nullptr)) || handled == nullptr) {
        return E_POINTER;
    }
    for (LONG i = 0; i < count; ++i) {
        flags[i] = 0;
    }
    *handled = 0;
    return S_OK;
}

HRESULT AnnovexModuleManager::ToggleActiveMode() {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

void AnnovexModuleManager::UpdateModuleMenus() {}
