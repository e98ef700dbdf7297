// The markup manager's methods whose behaviour arrives with the text markups, the preferences
// sheet, the part report and the pick handling, and the steps of its binding
// and teardown those fill in. Until then each method answers E_NOTIMPL with its outputs empty,
// and each step does nothing.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::ProcessTextDialog(BYTE*, LONG, LONG, LONG) {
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

// No text dialog exists yet.
void AnnovexManager::HideTextDialogs() {}

// The preferences sheet does not exist yet: the command opens nothing.
void AnnovexManager::ShowPreferencesSheet() {}

// The interactive part report does not exist yet: the command shows nothing.
void AnnovexManager::ShowPartReport() {}

// A pick of a part is not used yet: the anchored shape keeps waiting, and the pick is reported
// as not handled.
HRESULT AnnovexManager::HandlePick(IUnknown*, LONG*) {
    return S_OK;
}

// The anchors' node-change sink does not exist yet, so none is advised.
INodeChangeSink* AnnovexManager::NodeChangeSinkOfManager() {
    return nullptr;
}

// Anchored markups find their parts once the anchors' resolution is written; until then every
// restored markup counts as resolved and visible, and no anchor file is missed.
HRESULT AnnovexManager::ResolveAnchors(ULONG count, IAnnotationObject3D* const*, LONG* visible,
                                       LONG* noAnchorFile) {
    for (ULONG index = 0; visible != nullptr && index < count; ++index) {
        visible[index] = 1;
    }
    if (noAnchorFile != nullptr) {
        *noAnchorFile = 0;
    }
    return S_OK;
}
