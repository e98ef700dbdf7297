// The status-line prompt of the drawing tools: an 8-bit text, or a prompt of the module's string
// table, handed to the host frame through the module manager's frame broker.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleStrings.h"
#include "tools/ShapeTable.h"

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

// The id is the current edition's; the earlier edition numbers its prompts apart.
void AnnovexManager::SetPromptId(UINT stringId) {
    const CZELString text = module_common::LoadModuleString(EditionPromptId(stringId));
    SetPrompt(text);
}
