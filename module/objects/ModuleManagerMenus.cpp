// The module manager's tool menus: the markup and callout menus shown and hidden with the active
// view's tool set, the command callback advised while one of them is shown, and the callback's
// two methods.
#include "hostapi/host/HostClassIds.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "module/common/RunningServices.h"
#include "module/objects/AnnovexModuleManager.h"
#include "res/resource.h"

using module_common::FindRunning;
using module_common::LoadModuleString;

namespace {

// The host's interaction code the tool sets claim while they are shown.
constexpr LONG kToolSetCode = 16;

}  // namespace

void AnnovexModuleManager::UpdateModuleMenus() {
    CComPtr<IAnnovexManager> manager;
    ULONG gui = 0;
    if (!objectBroker_ || FAILED(ActiveGuiState(manager, gui))) {
        return;
    }
    MARKUP_MODE mode = ANNOVEX_MODE;
    if (Edition().activeModes) {
        manager->GetActiveMode(&mode);
    }
    ULONG count = 0;
    ULONG handle = 0;
    if (FAILED(FindRunning(objectBroker_, hostapi::CLSID_QDFrameHandle, &count, &handle)) ||
        count == 0) {
        return;
    }
    primaryHandle_ = handle;

    const bool shown = (gui & 1) != 0;
    if (mode == PINNOTE_MODE) {
        if (markupMenuShown_) {
            ShowToolMenu(IDS_MARKUP_MENU_TEXT, FALSE);
            markupMenuShown_ = FALSE;
        }
        if (shown != (calloutsMenuShown_ != FALSE)) {
            ShowToolMenu(IDS_CALLOUT_MENU_TEXT, shown ? TRUE : FALSE);
            calloutsMenuShown_ = shown ? TRUE : FALSE;
            tools_.calloutAnchor = FALSE;
            tools_.calloutFill = FALSE;
            if (shown) {
                HandClearedAnchorToView(manager, ModuleCommand::CalloutAnchor);
            }
        }
    } else {
        if (calloutsMenuShown_) {
            ShowToolMenu(IDS_CALLOUT_MENU_TEXT, FALSE);
            calloutsMenuShown_ = FALSE;
        }
        if (shown != (markupMenuShown_ != FALSE)) {
            ShowToolMenu(IDS_MARKUP_MENU_TEXT, shown ? TRUE : FALSE);
            markupMenuShown_ = shown ? TRUE : FALSE;
            // The drawing tools show their prompts again when chosen after the switch; the
            // select and inset-image tools keep their flags.
            for (UINT type = ANNOVEX_TEXT; type <= ANNOVEX_ELLIPSE; ++type) {
                tools_.markupToolFlags[type - ANNOVEX_TEXT] = FALSE;
            }
            tools_.markupAnchor = FALSE;
            tools_.markupFill = FALSE;
            if (shown) {
                HandClearedAnchorToView(manager, ModuleCommand::Anchor);
            }
        }
    }
    SyncCommandSink();
}

// The view draws with the anchor it last took from the module. A tool set shown again starts
// floating in the module; a view still drawing anchored gets the mode's anchor command, so that
// it takes the floating anchor too and its Anchor item, its cursor and its sinks say so (else
// the next Anchor would turn the module's anchor on and change nothing the person sees).
void AnnovexModuleManager::HandClearedAnchorToView(IAnnovexManager* manager,
                                                   ModuleCommand anchorCommand) {
    annotationAnchorType anchor = ANNOVEX_FLOAT;
    if (SUCCEEDED(manager->GetAnchorMode(&anchor)) && anchor == ANNOVEX_ANCHOR) {
        manager->HandleMenuCommand(Edition().commandIds[static_cast<UINT>(anchorCommand)]);
    }
}

void AnnovexModuleManager::ShowToolMenu(UINT textId, BOOL show) {
    // While a text source is registered the host's menus are left as they are.
    if (menuCallsSuppressed_ || !frameMenus_) {
        return;
    }
    const CZELString text = LoadModuleString(textId);
    frameMenus_->ShowMenu(primaryHandle_, text, show);
}

// The callback is advised once while either tool menu is shown, and withdrawn when neither is:
// a switch from one tool set to the other keeps the one advise.
void AnnovexModuleManager::SyncCommandSink() {
    const bool wanted = markupMenuShown_ || calloutsMenuShown_;
    if (wanted && !commandSinkAdvised_) {
        commandSinkAdvised_ = SUCCEEDED(ConnectCommandSink());
    } else if (!wanted && commandSinkAdvised_) {
        DisconnectCommandSink();
        commandSinkAdvised_ = false;
    }
}

// ICommandServiceSink

HRESULT AnnovexModuleManager::QueryHandledCodes(const LONG* codes, LONG count, LONG* flags,
                                                LONG* handled) {
    ANNOVEX_MODULE_STATE();
    if ((count > 0 && (codes == nullptr || flags == nullptr)) || handled == nullptr) {
        return E_POINTER;
    }
    *handled = 0;
    CComPtr<IAnnovexManager> manager;
    ULONG gui = 0;
    if (FAILED(ActiveGuiState(manager, gui))) {
        return E_FAIL;
    }
    if ((gui & 1) != 0 && commandService_) {
        for (LONG i = 0; i < count; ++i) {
            flags[i] = codes[i] == kToolSetCode ? 1 : 0;
        }
        commandService_->ClaimCode(kToolSetCode);
        *handled = 1;
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::ToggleActiveMode() {
    ANNOVEX_MODULE_STATE();
    MARKUP_MODE mode = ANNOVEX_MODE;
    CComPtr<IAnnovexManager> manager;
    if (Edition().activeModes && SUCCEEDED(GetViewManager(0, &manager))) {
        manager->GetActiveMode(&mode);
    }
    const UINT* ids = Edition().commandIds;
    ExecuteCommand(ids[static_cast<UINT>(mode == PINNOTE_MODE ? ModuleCommand::CalloutTools
                                                              : ModuleCommand::MarkupTools)]);
    return S_OK;
}
