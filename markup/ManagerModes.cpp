// The markup manager's modes and the shape it draws: the active mode (markup or callout) with
// the context that goes with it, showing and hiding a mode's tool set, the choice of shape, and
// the abandoning of a gesture in progress.
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::SetActiveMode(MARKUP_MODE mode) {
    ANNOVEX_MODULE_STATE();
    return SwitchActiveMode(mode);
}

MarkupModeContext& AnnovexManager::ActiveModeContext() {
    return activeMode_ == PINNOTE_MODE ? *calloutContext_ : *markupContext_;
}

HRESULT AnnovexManager::SwitchActiveMode(MARKUP_MODE mode) {
    MarkupModeContext* modeContext =
        mode == PINNOTE_MODE ? calloutContext_.get() : markupContext_.get();
    // The current context may be the other mode's after an attach of that kind: the switch
    // brings the mode's own context back also when the mode stays.
    if (mode != activeMode_ || currentContext_ != modeContext) {
        if ((currentContext_->guiState & kGuiToolsShown) != 0) {
            currentContext_->guiState = 0;
            ApplyGuiState();
        }
        currentContext_ = modeContext;
        activeMode_ = mode;
        if (currentContext_->prefsLoaded == 0) {
            ExchangePreferences(FALSE);
        }
    }
    if (mode == PINNOTE_MODE && !symbolManager_) {
        return ConnectSymbolLibrary();
    }
    return S_OK;
}

void AnnovexManager::ApplyGuiState() {
    MarkupModeContext& context = CurrentContext();
    bool redraw = false;
    if ((context.guiState & kGuiToolsShown) != 0) {
        if (context.markups.GetCount() != 0) {
            context.guiState |= kGuiHoldsMarkups;
        }
        context.pickSinkAdvised = FALSE;
        CancelDrawing();
        SetAllMarkupsState(1);
    } else {
        UnadviseEventSink(nullptr);
        UnadviseAnchorSink(nullptr);
        redraw = AnyMarkupInState();
        SetAllMarkupsState(0);
    }
    SetToolCursor(ANNOVEX_SELECT, ANNOVEX_FLOAT);
    if (redraw) {
        RedrawView();
    }
}

void AnnovexManager::SetShapeToDraw(annotationType type) {
    MarkupModeContext& context = CurrentContext();
    context.shapeType = type;
    CancelDrawing();
    const bool redraw = AnyMarkupInState();
    int anchor = 0;
    if (type != ANNOVEX_SELECT) {
        SetAllMarkupsState(0);
        anchor = context.anchorMode;
    } else {
        SetAllMarkupsState(1);
    }
    SetToolCursor(static_cast<UINT>(type), anchor);
    UpdateInputSinks();
    if (redraw) {
        RedrawView();
    }
}

void AnnovexManager::CancelDrawing() {
    for (double& value : gestureValues_) {
        value = -1.0;
    }
    gesture_.dragging = FALSE;
    gesture_.shiftHeld = FALSE;
    ClearDrawBuffers();
    // A polyline or polygon being clicked together has feedback on the view to clear.
    if (gesture_.clickGesture) {
        gesture_.clickGesture = FALSE;
        gesture_.gestureWindow = nullptr;
        RedrawView();
    }
    if (textDialogPending_) {
        HideTextDialogs();
        textDialogPending_ = FALSE;
    }
}

void AnnovexManager::ClearDrawBuffers() {
    gesture_.ClearBuffers();
}
