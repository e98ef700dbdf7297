// The module manager's sinks with the host's services: the annotation sink, which makes and
// unbinds each view's undo bridge on events 18 and 36; the host-mode sink with the mode menu;
// and the registration as provider of the markup layer item types.
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "module/objects/AnnovexModuleManager.h"
#include "module/objects/ModuleManagerHelpers.h"
#include "res/resource.h"

using module_manager::QueryFor;

// Annotation events

HRESULT AnnovexModuleManager::AdviseAnnotationManager(bool advise) {
    // A repeated start must not advise twice: the second advise could never be withdrawn.
    if (advise == annotationSinkAdvised_) {
        return S_OK;
    }
    ULONG count = 0;
    ULONG handle = 0;
    HRESULT result = FindRunning(hostapi::CLSID_AnnotationService, &count, &handle);
    if (FAILED(result) || count == 0) {
        return result;
    }
    CComPtr<IKPAnnotationManager> service;
    result = BrokerInterface(handle, service);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnotationEventSource> source;
    result = QueryFor(service, &source);
    if (FAILED(result)) {
        return result;
    }
    auto* sink = static_cast<IAnnotationEventSink*>(this);
    result = advise ? source->Advise(sink) : source->Unadvise(sink);
    if (SUCCEEDED(result)) {
        annotationSinkAdvised_ = advise;
    }
    return result;
}

HRESULT AnnovexModuleManager::OnAnnotationEvent(LONG*, LONG code, IUnknown* object, LONG) {
    MODULE_MANAGER_STATE();
    ULONG count = 0;
    ULONG handle = 0;
    HRESULT result = FindRunning(hostapi::CLSID_UndoManager, &count, &handle);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IUndoRedoManager> undoManager;
    if (count >= 1) {
        result = BrokerInterface(handle, undoManager);
        if (FAILED(result)) {
            return result;
        }
    }

    if (code == hostapi::annotation_event::kViewSupportCreated) {
        auto found = viewMap_.find(activeView_);
        if (found == viewMap_.end()) {
            return S_OK;
        }
        CComPtr<IAnnovexManager> manager = found->second;
        CComPtr<IAnnotationManager3D> annotationManager;
        if (object != nullptr) {
            result = QueryFor(object, &annotationManager);
            if (FAILED(result)) {
                return result;
            }
        }
        CComPtr<IAnnovexUndoRedo> bridge;
        result = ZELCoCreateInstance(CLSID_AnnovexUndoRedo, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IAnnovexUndoRedo, reinterpret_cast<void**>(&bridge));
        if (FAILED(result)) {
            return result;
        }
        if (!bridge) {
            return CO_E_NOT_SUPPORTED;
        }
        // A bridge from an earlier event 18 without 36 would stay advised on the view's
        // annotation group and record every step twice.
        UnbindUndoBridge(activeView_);
        result = bridge->BindData(activeView_, annotationManager, undoManager, this, manager);
        if (SUCCEEDED(result)) {
            CComPtr<IAnnovexManagerPrivate> managerPrivate;
            result = QueryFor(manager, &managerPrivate);
            if (SUCCEEDED(result)) {
                result = managerPrivate->SetUndoObject(bridge);
            }
        }
        if (FAILED(result)) {
            bridge->BindData(0, nullptr, nullptr, nullptr, nullptr);
            return result;
        }
        undoMap_[activeView_] = bridge;
    } else if (code == hostapi::annotation_event::kViewSupportDestroyed) {
        auto found = undoMap_.find(activeView_);
        if (found != undoMap_.end()) {
            // Unbound, but kept for the view until it closes.
            CComPtr<IAnnovexUndoRedo> bridge = found->second;
            bridge->BindData(0, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // The handled flag and the data are the host's.
    return S_OK;
}

// Host mode

HRESULT AnnovexModuleManager::ConnectHostModeService() {
    if (hostModeService_) {
        return S_OK;
    }
    ULONG count = 0;
    ULONG handle = 0;
    HRESULT result = FindRunning(hostapi::CLSID_HostModeService, &count, &handle);
    if (FAILED(result) || count == 0) {
        return E_FAIL;
    }
    CComPtr<IHostModeService> service;
    result = BrokerInterface(handle, service);
    if (FAILED(result)) {
        return result;
    }
    LONG mode = 0;
    service->GetMode(&mode);
    if (mode == 0) {
        return E_FAIL;
    }
    hostModeService_ = service;
    hostMode_ = mode;
    AddModeMenu();
    CComPtr<IHostModeSink> sink;
    result = QueryFor(GetUnknown(), &sink);
    if (FAILED(result)) {
        return result;
    }
    hostModeService_->Advise(sink, &hostModeCookie_);
    return S_OK;
}

void AnnovexModuleManager::DisconnectHostModeService() {
    if (!hostModeService_) {
        return;
    }
    CComPtr<IHostModeService> service = hostModeService_;
    hostModeService_.Release();
    const ULONG cookie = hostModeCookie_;
    hostModeCookie_ = 0;
    if (cookie != 0) {
        service->Unadvise(cookie);
    }
}

void AnnovexModuleManager::AddModeMenu() {
    if (hostMode_ == 2 && frameBroker_) {
        frameBroker_->AddMenuToMenuPage(primaryHandle_, ownHandle_, IDM_MODE_MENU);
    }
}

void AnnovexModuleManager::RemoveModeMenu() {
    if (hostMode_ == 2 && frameBroker_) {
        frameBroker_->RemoveMenuFromMenuPage(primaryHandle_, ownHandle_, IDM_MODE_MENU);
    }
}

HRESULT AnnovexModuleManager::OnHostModeChanged(LONG mode) {
    MODULE_MANAGER_STATE();
    RemoveModeMenu();
    hostMode_ = mode;
    AddModeMenu();
    return S_OK;
}

// Layer provider registration

HRESULT AnnovexModuleManager::RegisterLayerProvider() {
    // Registered once: a repeated start keeps the registration it has.
    if (layerService_) {
        return S_OK;
    }
    ULONG count = 0;
    ULONG handle = 0;
    HRESULT result = FindRunning(hostapi::CLSID_LayerService, &count, &handle);
    if (FAILED(result) || count == 0) {
        return E_FAIL;
    }
    CComPtr<ILayerService> service;
    result = BrokerInterface(handle, service);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<ILayerProvider> provider;
    result = QueryFor(GetUnknown(), &provider);
    if (FAILED(result)) {
        return CO_E_NOT_SUPPORTED;
    }
    // The item types are the annotationType values, in order.
    std::vector<ULONG> itemTypes(Edition().layerItemTypeCount);
    for (ULONG i = 0; i < itemTypes.size(); ++i) {
        itemTypes[i] = i;
    }
    CComPtr<ILayerRegistration> registration;
    ULONG cookie = 0;
    result = service->RegisterProvider(provider, CLSID_AnnovexModuleManager,
                                       static_cast<ULONG>(itemTypes.size()), itemTypes.data(),
                                       &registration, &cookie);
    if (FAILED(result)) {
        return result;
    }
    layerService_ = service;
    layerRegistration_ = registration;
    registrationCookie_ = cookie;
    return result;
}

HRESULT AnnovexModuleManager::UnregisterLayerProvider() {
    if (!layerService_) {
        return S_OK;
    }
    const HRESULT result = layerService_->UnregisterProvider(registrationCookie_);
    if (FAILED(result)) {
        return result;
    }
    layerService_.Release();
    layerRegistration_.Release();
    registrationCookie_ = 0;
    return S_OK;
}
