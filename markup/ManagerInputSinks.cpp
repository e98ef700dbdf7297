// The two sinks that bring view input to the markup manager's drawing tools: the pick sink,
// advised with the view's interaction object while an anchored shape waits for the part it is
// anchored to, and the view-event sink, advised with the view's event source for floating
// drawing. The current shape and anchor mode decide which one is advised.
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"

using module_common::QueryFor;

namespace {

// The value the module claims with the interaction service before it advises its pick sink.
constexpr LONG kPickInteractionCode = 16;

}  // namespace

HRESULT AnnovexManager::AdviseAnchorSink(BOOL advise) {
    ANNOVEX_MODULE_STATE();
    if (!viewInteraction_ || !advise) {
        return S_OK;
    }
    if (!interactionService_) {
        return E_FAIL;
    }
    HRESULT result = interactionService_->ClaimCode(kPickInteractionCode);
    if (FAILED(result)) {
        return result;
    }
    result = viewInteraction_->AdvisePickSink(static_cast<IPickSink*>(this));
    if (FAILED(result)) {
        return result;
    }
    pickSinkAdvised_ = TRUE;
    CurrentContext().pickSinkAdvised = TRUE;
    return S_OK;
}

HRESULT AnnovexManager::UnadviseAnchorSink(BOOL* previous) {
    ANNOVEX_MODULE_STATE();
    if (previous != nullptr) {
        *previous = pickSinkAdvised_;
    }
    if (!viewInteraction_) {
        return S_OK;
    }
    const HRESULT result = viewInteraction_->UnadvisePickSink(static_cast<IPickSink*>(this));
    if (FAILED(result)) {
        return result;
    }
    pickSinkAdvised_ = FALSE;
    CurrentContext().pickSinkAdvised = FALSE;
    return S_OK;
}

HRESULT AnnovexManager::SetViewEventSink(bool advise) {
    if ((eventSinkAdvised_ != FALSE) == advise || !view3D_) {
        return S_OK;
    }
    CComPtr<IViewEventSource> source;
    HRESULT result = QueryFor(view3D_.p, &source.p);
    if (FAILED(result)) {
        return result;
    }
    IViewEventSink* sink = this;
    result = advise ? source->Advise(sink) : source->Unadvise(sink);
    if (SUCCEEDED(result)) {
        eventSinkAdvised_ = advise ? TRUE : FALSE;
    }
    return result;
}

HRESULT AnnovexManager::AdviseEventSink(BOOL) {
    ANNOVEX_MODULE_STATE();
    return SetViewEventSink(true);
}

HRESULT AnnovexManager::UnadviseEventSink(BOOL* previous) {
    ANNOVEX_MODULE_STATE();
    if (previous != nullptr) {
        *previous = eventSinkAdvised_;
    }
    return SetViewEventSink(false);
}

HRESULT AnnovexManager::UpdateInputSinks() {
    MarkupModeContext& context = CurrentContext();
    // A shape the module-wide tool state does not report counts as not chosen.
    ULONG state = 0;
    if (moduleManager_) {
        moduleManager_->GetState(context.shapeType, &state);
    }
    if (state != 0 && context.shapeType != ANNOVEX_SELECT) {
        if (context.anchorMode == ANNOVEX_FLOAT) {
            UnadviseAnchorSink(nullptr);
            AdviseEventSink(TRUE);
        } else {
            if (!viewInteraction_) {
                const HRESULT result = BindInteractionService();
                if (FAILED(result)) {
                    return result;
                }
            }
            UnadviseEventSink(nullptr);
            // The host holds the pick sink once however often the sinks are re-evaluated.
            if (pickSinkAdvised_) {
                UnadviseAnchorSink(nullptr);
            }
            AdviseAnchorSink(TRUE);
        }
    } else {
        UnadviseAnchorSink(nullptr);
        UnadviseEventSink(nullptr);
    }
    return S_OK;
}

void AnnovexManager::WithdrawInputSinks() {
    UnadviseAnchorSink(nullptr);
    UnadviseEventSink(nullptr);
}
