// The module manager's views: one markup manager per view handle, made when the host creates
// the view and dropped when it closes, the active view that requests go to, the command
// target registered with each view's router, and the lookups by view.
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/RunningServices.h"
#include "module/objects/AnnovexModuleManager.h"

using module_common::BrokerInterface;
using module_common::FindRunning;
using module_common::QueryFor;

HRESULT AnnovexModuleManager::CreateViewManager(ULONG viewHandle) {
    // The view is active from now on, before its manager exists.
    activeView_ = viewHandle;
    CComPtr<IAnnovexManager> manager;
    HRESULT result = ZELCoCreateInstance(CLSID_AnnovexManager, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IAnnovexManager, reinterpret_cast<void**>(&manager));
    if (FAILED(result)) {
        return result;
    }
    if (!manager) {
        return CO_E_NOT_SUPPORTED;
    }
    manager->BindAnnovexModuleManager(this);
    manager->BindViewHandle(viewHandle);

    if (Edition().bindsAuthoring) {
        ULONG count = 0;
        ULONG handle = 0;
        result = FindRunning(objectBroker_, hostapi::CLSID_AuthoringService, &count, &handle);
        if (FAILED(result)) {
            return result;
        }
        // The authoring object is fetched once for the module manager's life.
        if (count >= 1 && !authoringObject_) {
            CComPtr<IAuthoringService> service;
            result = BrokerInterface(objectBroker_, handle, service);
            if (SUCCEEDED(result)) {
                result = service->GetAuthoringObject(&authoringObject_);
            }
            if (FAILED(result)) {
                authoringObject_.Release();
                return result;
            }
        }
        if (authoringObject_) {
            CComPtr<IAuthoringBinding> binding;
            result = QueryFor(manager, &binding);
            if (SUCCEEDED(result)) {
                result = binding->SetAuthoringService(authoringObject_);
            }
            if (FAILED(result)) {
                return result;
            }
        }
    }

    auto former = viewMap_.find(viewHandle);
    if (former != viewMap_.end()) {
        // A second manager for one view: the first one withdraws from the host, and the view's
        // bridge, which points at it, goes with it (the view's next event 18 makes a new one).
        CComPtr<IAnnovexManager> displaced = former->second;
        former->second = manager;
        UnbindUndoBridge(viewHandle);
        displaced->NotifyObjDestroy();
    } else {
        viewMap_.emplace(viewHandle, manager);
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::OnViewActivated(ULONG viewHandle) {
    activeView_ = viewHandle;
    UpdateModuleMenus();
    SyncActiveSession();
    return S_OK;
}

HRESULT AnnovexModuleManager::AttachView(ULONG viewHandle) {
    auto found = viewMap_.find(viewHandle);
    if (found != viewMap_.end()) {
        CComPtr<IAnnovexManager> manager = found->second;
        manager->NotifyObjCreate();
    }
    CComPtr<ICommandRouter> router;
    const HRESULT result = BrokerInterface(objectBroker_, viewHandle, router);
    // A view attached again keeps its one registration: the close withdraws only one.
    if (SUCCEEDED(result) && routedViews_.count(viewHandle) == 0 &&
        SUCCEEDED(router->RegisterTarget(static_cast<ICommandTarget*>(this)))) {
        routedViews_.insert(viewHandle);
    }
    return result;
}

void AnnovexModuleManager::UnbindUndoBridge(ULONG viewHandle) {
    auto found = undoMap_.find(viewHandle);
    if (found == undoMap_.end()) {
        return;
    }
    // Unbound while still the view's, then removed; the local reference keeps the bridge alive
    // through the call, so its last release (which may call back) comes after the removal.
    CComPtr<IAnnovexUndoRedo> bridge = found->second;
    bridge->BindData(0, nullptr, nullptr, nullptr, nullptr);
    found = undoMap_.find(viewHandle);  // the call may have changed the map
    if (found != undoMap_.end() && found->second == bridge) {
        undoMap_.erase(found);
    }
}

HRESULT AnnovexModuleManager::OnViewClosed(ULONG viewHandle) {
    UnbindUndoBridge(viewHandle);
    auto found = viewMap_.find(viewHandle);
    if (found != viewMap_.end()) {
        // The manager withdraws while the view still has it, then the entry goes.
        CComPtr<IAnnovexManager> manager = found->second;
        manager->NotifyObjDestroy();
        found = viewMap_.find(viewHandle);
        if (found != viewMap_.end() && found->second == manager) {
            viewMap_.erase(found);
        }
    }
    routedViews_.erase(viewHandle);
    if (objectBroker_) {
        CComPtr<ICommandRouter> router;
        if (SUCCEEDED(BrokerInterface(objectBroker_, viewHandle, router))) {
            router->UnregisterTarget(static_cast<ICommandTarget*>(this));
        }
    }
    // The active view stays as it was.
    return S_OK;
}

HRESULT AnnovexModuleManager::GetViewManager(ULONG viewHandle, IAnnovexManager** manager) {
    *manager = nullptr;
    auto found = viewMap_.find(viewHandle == 0 ? activeView_ : viewHandle);
    if (found == viewMap_.end()) {
        return E_FAIL;
    }
    *manager = found->second;
    (*manager)->AddRef();
    return S_OK;
}

HRESULT AnnovexModuleManager::ActiveGuiState(CComPtr<IAnnovexManager>& manager, ULONG& gui) {
    gui = 0;
    const HRESULT result = GetViewManager(0, &manager);
    if (SUCCEEDED(result)) {
        manager->GetGUIState(&gui);
    }
    return result;
}

HRESULT AnnovexModuleManager::GetManagerForView(ULONG viewHandle, IAnnovexManager** manager) {
    ANNOVEX_MODULE_STATE();
    if (manager == nullptr) {
        return E_POINTER;
    }
    *manager = nullptr;
    CComPtr<IAnnovexManager> found;
    if (SUCCEEDED(GetViewManager(viewHandle, &found))) {
        found->QueryInterface(IID_IAnnovexManager, reinterpret_cast<void**>(manager));
    }
    // A view without a manager still answers S_OK, with null.
    return S_OK;
}

HRESULT AnnovexModuleManager::IsLoadingSession(LONG* loading) {
    ANNOVEX_MODULE_STATE();
    if (loading == nullptr) {
        return E_POINTER;
    }
    *loading = loadingSession_;
    return S_OK;
}
