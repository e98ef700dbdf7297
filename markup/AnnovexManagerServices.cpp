// The small services the markup manager's parts share: the redraw, the view's interaction
// service, the host's modeless-dialog list, the sinks advised with the view's model, the node
// relation and the node keys of stored paths. Each does nothing on a binding that is missing.
#include "hostapi/host/HostClassIds.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/RunningServices.h"

using module_common::BrokerInterface;
using module_common::QueryFor;
using module_common::RunningService;

namespace {

// One of the manager's own interfaces, without keeping a reference: null while the manager's
// map does not answer it yet.
template <class Interface>
Interface* OwnInterface(IUnknown* self) {
    // The reference QueryFor adds is given back at once, so the pointer stays good only while the
    // manager itself lives. Callers use it as a bare sink and must not release it.
    Interface* own = nullptr;
    if (FAILED(QueryFor(self, &own))) {
        return nullptr;
    }
    own->Release();
    return own;
}

}  // namespace

HRESULT AnnovexManager::RedrawView() {
    if (view3D_) {
        view3D_->Draw();
    }
    return S_OK;
}

// Binds in two stages, each kept in its own member. If the service is found but the view's
// interaction is not, the service stays, and the next call resumes at the second stage.
HRESULT AnnovexManager::BindInteractionService() {
    if (viewInteraction_) {
        return S_OK;
    }
    if (!interactionService_) {
        CComPtr<IInteractionService> service;
        // E_FAIL makes a service that is not running an error here, where BindOptionalService
        // passes S_OK to let it pass.
        const HRESULT result =
            RunningService(objectBroker_, hostapi::CLSID_InteractionService, service, E_FAIL);
        if (FAILED(result)) {
            return result;
        }
        interactionService_ = service;
    }
    CComPtr<IViewInteraction> interaction;
    const HRESULT result = interactionService_->GetViewInteraction(viewHandle_, &interaction);
    if (FAILED(result)) {
        return result;
    }
    viewInteraction_ = interaction;
    // A call that succeeds but hands back null leaves the member empty, so it is reported as a
    // failure and a later call asks again.
    return viewInteraction_ ? S_OK : CO_E_NOT_SUPPORTED;
}

HRESULT AnnovexManager::RegisterModelessDialog(HWND window, BOOL add) {
    if (!moduleManager_) {
        return E_FAIL;
    }
    CComPtr<IQDFrameBroker> frameBroker;
    HRESULT result = moduleManager_->GetQDFrameBroker(&frameBroker);
    if (FAILED(result)) {
        return result;
    }
    // The getter can succeed and still give no broker, so the pointer is tested apart from the
    // result.
    if (!frameBroker) {
        return E_FAIL;
    }
    return add ? frameBroker->AddModelessDialog(window, 0)
               : frameBroker->RemoveModelessDialog(window);
}

// visibilitySinkSource_ is both the record of being advised and the object to withdraw from, so
// repeating either request returns S_OK without a second call to the host.
HRESULT AnnovexManager::AdviseVisibilitySink(bool advise) {
    if (!advise) {
        if (!visibilitySinkSource_) {
            return S_OK;
        }
        CComPtr<IVisibilityManager> source;
        // Detach and Attach move the one reference without changing its count. The member is
        // already null when Unadvise runs, so the sink counts as withdrawn even if that call
        // fails.
        source.Attach(visibilitySinkSource_.Detach());
        return source->Unadvise(OwnInterface<IVisibilitySink>(GetUnknown()));
    }
    IVisibilitySink* sink = OwnInterface<IVisibilitySink>(GetUnknown());
    if (visibilitySinkSource_ || !modelTree_ || sink == nullptr) {
        return S_OK;  // advised once; or nothing to advise with, or nothing to advise yet
    }
    CComPtr<IVisibilityManager> manager;
    HRESULT result = modelTree_->GetVisibilityManager(&manager);
    if (FAILED(result) || !manager) {
        return FAILED(result) ? result : E_FAIL;
    }
    result = manager->Advise(sink);
    // Kept only after Advise succeeds; after a failure the member stays null and a later call can
    // try again.
    if (SUCCEEDED(result)) {
        visibilitySinkSource_ = manager;
    }
    return result;
}

// Works like AdviseVisibilitySink, but a failed Advise or Unadvise is not returned: only failing
// to obtain the settings is. After a failed Advise the source stays unset.
HRESULT AnnovexManager::AdviseViewSettingsSink(bool advise) {
    if (!advise) {
        if (!viewSettingsSinkSource_) {
            return S_OK;
        }
        CComPtr<IViewSettings> source;
        source.Attach(viewSettingsSinkSource_.Detach());
        source->Unadvise(static_cast<IViewSettingsSink*>(this));
        return S_OK;
    }
    if (viewSettingsSinkSource_ || !objectBroker_ || !Edition().currentManagerInterfaces) {
        return S_OK;
    }
    CComPtr<IViewSettings> settings;
    const HRESULT result = BrokerInterface(objectBroker_, viewHandle_, settings);
    if (FAILED(result)) {
        return result;
    }
    if (SUCCEEDED(settings->Advise(static_cast<IViewSettingsSink*>(this)))) {
        viewSettingsSinkSource_ = settings;
    }
    return result;
}

// On success the caller owns the reference in relation, which must not be null on entry.
HRESULT AnnovexManager::GetNodeRelation(INodeRelation** relation) {
    *relation = nullptr;
    CComPtr<IViewWindow> window;
    HRESULT result = QueryFor(modelTree_, &window);
    if (FAILED(result)) {
        return result;
    }
    result = window->GetNodeRelation(relation);
    if (FAILED(result) && *relation != nullptr) {
        (*relation)->Release();
        *relation = nullptr;
    }
    // Success with a null relation becomes CO_E_NOT_SUPPORTED, so callers may use the pointer
    // whenever the result is a success.
    return FAILED(result) ? result : (*relation != nullptr ? S_OK : CO_E_NOT_SUPPORTED);
}

HRESULT AnnovexManager::AdviseNodeChangeSink(bool advise) {
    if (!advise) {
        // NotifyObjDestroy and FinalRelease both withdraw this sink; whichever comes second finds
        // no source and stops here.
        if (!nodeChangeSinkSource_) {
            return S_OK;
        }
        CComPtr<INodeChangeSource> source;
        source.Attach(nodeChangeSinkSource_.Detach());
        return source->Unadvise(NodeChangeSinkOfManager());
    }
    INodeChangeSink* sink = NodeChangeSinkOfManager();
    // Tested before the relation is fetched, so having no sink gives S_OK even when the view has
    // no node relation.
    if (nodeChangeSinkSource_ || sink == nullptr) {
        return S_OK;
    }
    CComPtr<INodeRelation> relation;
    HRESULT result = GetNodeRelation(&relation);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<INodeChangeSource> source;
    result = QueryFor(relation, &source);
    if (FAILED(result)) {
        return result;
    }
    result = source->Advise(sink, hostapi::node_change::kDeletion);
    if (SUCCEEDED(result)) {
        nodeChangeSinkSource_ = source;
    }
    return result;
}

// Zero stands for no key: a missing model tree, an empty path and a failed lookup all give it, and
// the caller cannot tell them apart.
ULONG AnnovexManager::NodeKeyFromPath(const BYTE* path, ULONG size) {
    if (!modelTree_ || path == nullptr || size == 0) {
        return 0;
    }
    ULONG key = 0;
    if (FAILED(modelTree_->GetKey(size, path, &key))) {
        return 0;
    }
    return key;
}
