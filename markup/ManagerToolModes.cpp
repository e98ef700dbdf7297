// The module-wide anchor and fill modes taken into the active mode's context (the anchor and
// fill commands): the cursor and the sinks follow the new anchor; the fill is written to the
// mode's section of the host's preference store, committed once the context's preferences were
// loaded.
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/Preferences.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/RunningServices.h"

using module_common::QueryFor;
using module_common::RunningService;

namespace {

// The fill mode into the section of the context it belongs to; whatever is missing of the store
// leaves it unwritten.
void StoreFillMode(IQDObjectBroker* broker, const char16_t* section, LONG fillMode, BOOL commit) {
    CComPtr<IPreferenceService> service;
    if (FAILED(RunningService(broker, hostapi::CLSID_PreferenceService, service, E_FAIL))) {
        return;
    }
    CComPtr<IPreferenceCategory> category;
    if (FAILED(service->GetCategory(1, hostapi::preference_category::kFill, &category.p)) ||
        !category) {
        return;
    }
    // The category writes into the section it is on, so the context's own is chosen first.
    if (FAILED(category->SelectSection(section))) {
        return;
    }
    CComPtr<IFillPreferences> page;
    if (FAILED(QueryFor(category.p, &page.p))) {
        return;
    }
    page->SetFillMode(fillMode);
    if (commit) {
        page->Commit();
    }
}

}  // namespace

BOOL AnnovexManager::RefreshAnchorMode() {
    MarkupModeContext& context = ActiveModeContext();
    // A module manager without an active view leaves the context's anchor as it was.
    ULONG anchor = ANNOVEX_FLOAT;
    if (moduleManager_ && SUCCEEDED(moduleManager_->GetAnchor(&anchor))) {
        context.anchorMode = anchor != 0 ? ANNOVEX_ANCHOR : ANNOVEX_FLOAT;
    }
    const MarkupModeContext& current = CurrentContext();
    SetToolCursor(static_cast<UINT>(current.shapeType),
                  current.shapeType != ANNOVEX_SELECT ? current.anchorMode : ANNOVEX_FLOAT);
    UpdateInputSinks();
    return TRUE;
}

BOOL AnnovexManager::RefreshFillMode() {
    MarkupModeContext& context = ActiveModeContext();
    ULONG fill = ANNOVEX_FILL;
    if (moduleManager_ && SUCCEEDED(moduleManager_->GetFill(&fill))) {
        context.fillMode = fill != 0 ? ANNOVEX_FILL : ANNOVEX_WIREFRAME;
    }
    // The earlier edition keeps its preferences in the registry, not in the host's store.
    if (!Edition().registryPreferences) {
        const char16_t* section = &context == calloutContext_.get() ? u"Pinnote" : u"Annovex";
        StoreFillMode(objectBroker_, section, context.fillMode, context.prefsLoaded);
    }
    const MarkupModeContext& current = CurrentContext();
    if (current.shapeType != ANNOVEX_SELECT) {
        SetToolCursor(static_cast<UINT>(current.shapeType), current.anchorMode);
    } else {
        SetToolCursor(ANNOVEX_SELECT, ANNOVEX_FLOAT);
    }
    return TRUE;
}
