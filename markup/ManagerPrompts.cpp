// The status-line prompt of the drawing tools: an 8-bit text, or a string of the module's
// resources, handed to the host frame through the module manager's frame broker.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleStrings.h"

void AnnovexManager::SetPrompt(const char* text) {
    if (!moduleManager_) {
        return;
    }
    CComPtr<IQDFrameBroker> frameBroker;
    if (FAILED(moduleManager_->GetQDFrameBroker(&frameBroker)) || !frameBroker) {
        return;
    }
    frameBroker->SetStatusLineText(text != nullptr ? text : "");
}

void AnnovexManager::SetPromptId(UINT stringId) {
    const CZELString text = module_common::LoadModuleString(stringId);
    SetPrompt(text);
}
