// The markup manager's menu commands: the module manager hands each command of the module to the
// active view's manager, which shows or hides a mode's tool set, chooses the shape to draw, takes
// the module-wide anchor and fill, removes all markups or opens the dialogs behind the commands.
#include "markup/AnnovexManager.h"
#include "module/Edition.h"
#include "module/common/ModuleState.h"

namespace {

// Showing a tool set starts its GUI state afresh (only the shown bit); hiding it clears only
// that bit, so the list bits stay.
void ToggleToolSet(MarkupModeContext& context) {
    if ((context.guiState & kGuiToolsShown) != 0) {
        context.guiState &= ~kGuiToolsShown;
    } else {
        context.guiState = kGuiToolsShown;
    }
}

}  // namespace

HRESULT AnnovexManager::HandleMenuCommand(ULONG commandId) {
    ANNOVEX_MODULE_STATE();
    switch (ModuleCommandOf(commandId)) {
        case ModuleCommand::MarkupTools:
            // The mode's own context becomes current even in markup mode, so the button
            // toggles the markup tool set after a callout was attached.
            SwitchActiveMode(ANNOVEX_MODE);
            ToggleToolSet(CurrentContext());
            ApplyGuiState();
            break;
        case ModuleCommand::CalloutTools:
            SwitchActiveMode(PINNOTE_MODE);
            ToggleToolSet(CurrentContext());
            ApplyGuiState();
            break;
        case ModuleCommand::Line:
            SetShapeToDraw(ANNOVEX_LINE);
            break;
        case ModuleCommand::Polyline:
            SetShapeToDraw(ANNOVEX_POLYLINE);
            break;
        case ModuleCommand::Freehand:
            SetShapeToDraw(ANNOVEX_FREEHAND_LINE);
            break;
        case ModuleCommand::Rectangle:
            SetShapeToDraw(ANNOVEX_RECTANGLE);
            break;
        case ModuleCommand::Polygon:
            SetShapeToDraw(ANNOVEX_POLYGON);
            break;
        case ModuleCommand::Ellipse:
            SetShapeToDraw(ANNOVEX_ELLIPSE);
            break;
        case ModuleCommand::Select:
        case ModuleCommand::CalloutSelect:
            // The callouts menu's Select is shape 0 of the callout context too.
            SetShapeToDraw(ANNOVEX_SELECT);
            break;
        case ModuleCommand::Text:
            SetShapeToDraw(ANNOVEX_TEXT);
            break;
        case ModuleCommand::CalloutCreate:
            SetShapeToDraw(PINNOTE_CALLOUT);
            break;
        case ModuleCommand::InsetImage:
            SetShapeToDraw(ANNOVEX_INSET_IMAGE);
            ChooseInsetImage();
            break;
        case ModuleCommand::RemoveAll:
            RemoveAllMarkupsPrompted(removeAllPrompt_ != 0);
            break;
        case ModuleCommand::CalloutDeleteAll:
            RemoveAllMarkupsPrompted(TRUE);
            break;
        case ModuleCommand::Preferences:
        case ModuleCommand::CalloutPreferences:
            ShowPreferencesSheet();
            break;
        case ModuleCommand::Fill:
        case ModuleCommand::CalloutFill:
            RefreshFillMode();
            break;
        case ModuleCommand::Anchor:
        case ModuleCommand::CalloutAnchor:
            RefreshAnchorMode();
            break;
        case ModuleCommand::CalloutResequence:
            ResequenceCallouts();
            break;
        case ModuleCommand::ManageSymbols:
            ShowSymbolManager();
            break;
        case ModuleCommand::PartReport:
            ShowPartReport();
            break;
        default:
            // The layer, authoring, edit and clipboard commands are the module manager's own.
            break;
    }
    return S_OK;
}

void AnnovexManager::ResequenceCallouts() {
    if (!annotationService_) {
        return;
    }
    CComPtr<ICalloutManager> callouts;
    if (SUCCEEDED(annotationService_->GetCalloutManager(viewHandle_, &callouts)) && callouts) {
        callouts->ResequenceCallouts();
    }
}
