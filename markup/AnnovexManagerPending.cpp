// The markup manager's methods whose behaviour arrives with the markup lists, the session data,
// the text markups and the commands, and the steps of its binding and teardown those fill in.
// Until then each method answers E_NOTIMPL with its outputs empty, and each step does nothing.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::HandleMenuCommand(ULONG) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::GetSessionData(BYTE** buffer, ULONG* size) {
    ANNOVEX_MODULE_STATE();
    if (buffer != nullptr) {
        *buffer = nullptr;
    }
    if (size != nullptr) {
        *size = 0;
    }
    return E_NOTIMPL;
}

HRESULT AnnovexManager::LoadSessionData(BYTE*, ULONG*) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::ProcessTextDialog(BYTE*, LONG, LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::RemoveAllMarkups(LONG) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::SyncSessionData() {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::TextDialogOk() {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::FloatTextDialogOk() {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::MarkupExists(IAnnotationObject3D*, LONG* exists) {
    ANNOVEX_MODULE_STATE();
    if (exists != nullptr) {
        *exists = 0;
    }
    return E_NOTIMPL;
}

HRESULT AnnovexManager::MarkupSelected(IAnnotationObject3D*, LONG) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::GetSelectedMarkup(IAnnotationObject3D** markup) {
    ANNOVEX_MODULE_STATE();
    if (markup != nullptr) {
        *markup = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT AnnovexManager::DeleteMarkup(IAnnotationObject3D*) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::SetActiveMode(MARKUP_MODE) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT AnnovexManager::AddAnnotationMarkup(IAnnotationObject3D*, LONG, ULONG, ULONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

// No preference store is exchanged with yet: a load leaves the contexts at their defaults,
// and a save says that nothing was saved.
HRESULT AnnovexManager::ExchangePreferences(BOOL save) {
    return save ? E_NOTIMPL : S_OK;
}

// No text dialog exists yet.
void AnnovexManager::HideTextDialogs() {}

// No pick or view-event sink is advised yet.
void AnnovexManager::WithdrawInputSinks() {}

// Both lists are empty until markups can be attached.
void AnnovexManager::DeleteAllMarkupsKeepingLayerItems() {}

// The anchors' node-change sink does not exist yet, so none is advised.
INodeChangeSink* AnnovexManager::NodeChangeSinkOfManager() {
    return nullptr;
}
