// The module manager's sinks with the host's services: the annotation sink, which makes and
// unbinds each view's undo bridge on events 18 and 36; the host-mode sink with the mode menu;
// and the registration as provider of the markup layer item types.
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/RunningServices.h"
#include "module/objects/AnnovexModuleManager.h"
#include "res/resource.h"

using module_common::QueryFor;
using module_common::RunningService;

// Annotation events

HRESULT AnnovexModuleManager::AdviseAnnotationManager(bool advise) {
    // A repeated start must not advise twice: the second advise could never be withdrawn.
    if (advise == annotationSinkAdvised_) {
        return S_OK;
    }
    CComPtr<IKPAnnotationManager> service;
    HRESULT result = RunningService(objectBroker_, hostapi::CLSID_AnnotationService, service, S_OK);
    if (FAILED(result) || !service) {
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
    ANNOVEX_MODULE_STATE();
    // Without the host's undo manager a bridge could record nothing.
    CComPtr<IUndoRedoManager> undoManager;
    HRESULT result = RunningService(objectBroker_, hostapi::CLSID_UndoManager, undoManager, E_FAIL);
    if (FAILED(result)) {
        return result;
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
        result = bridge->BindData(activeView_, annotationManager, undoManager, this, manager);
        if (SUCCEEDED(result)) {
            CComPtr<IAnnovexManagerPrivate> managerPrivate;
            result = QueryFor(manager, &managerPrivate);
            if (SUCCEEDED(result)) {
                result = managerPrivate->SetUndoObject(bridge);
            }
        }
        if (FAILED(result)) {
            // The view keeps the bridge it had, if any.
            bridge->BindData(0, nullptr, nullptr, nullptr, nullptr);
            return result;
        }
        // A bridge from an earlier event 18 without 36 would stay advised on the view's
        // annotation group and record every step twice: unbound as the new one replaces it.
        UnbindUndoBridge(activeView_);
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
    if (hostModeLink_.service) {
        return S_OK;
    }
    CComPtr<IHostModeService> service;
    HRESULT result = RunningService(objectBroker_, hostapi::CLSID_HostModeService, service, E_FAIL);
    if (FAILED(result)) {
        return result;
    }
    LONG mode = 0;
    service->GetMode(&mode);
    if (mode == 0) {
        return E_FAIL;
    }
    hostModeLink_.service = service;
    hostModeLink_.mode = mode;
    AddModeMenu();
    CComPtr<IHostModeSink> sink;
    result = QueryFor(GetUnknown(), &sink);
    if (FAILED(result)) {
        return result;
    }
    hostModeLink_.service->Advise(sink, &hostModeLink_.cookie);
    return S_OK;
}

void AnnovexModuleManager::DisconnectHostModeService() {
    if (!hostModeLink_.service) {
        return;
    }
    CComPtr<IHostModeService> service = hostModeLink_.service;
    hostModeLink_.service.Release();
    const ULONG cookie = hostModeLink_.cookie;
    hostModeLink_.cookie = 0;
    if (cookie != 0) {
        service->Unadvise(cookie);
    }
}

void AnnovexModuleManager::AddModeMenu() {
    if (hostModeLink_.mode == 2 && frameBroker_) {
        frameBroker_->AddMenuToMenuPage(primaryHandle_, ownHandle_, IDM_MODE_MENU);
    }
}

void AnnovexModuleManager::RemoveModeMenu() {
    if (hostModeLink_.mode == 2 && frameBroker_) {
        frameBroker_->RemoveMenuFromMenuPage(primaryHandle_, ownHandle_, IDM_MODE_MENU);
    }
}

HRESULT AnnovexModuleManager::OnHostModeChanged(LONG mode) {
    ANNOVEX_MODULE_STATE();
    RemoveModeMenu();
    hostModeLink_.mode = mode;
    AddModeMenu();
    return S_OK;
}

// Layer provider registration

HRESULT AnnovexModuleManager::RegisterLayerProvider() {
    // Registered once: a repeated start keeps the registration it has.
    if (layerProvider_.service) {
        return S_OK;
    }
    CComPtr<ILayerService> service;
    HRESULT result = RunningService(objectBroker_, hostapi::CLSID_LayerService, service, E_FAIL);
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
    layerProvider_.service = service;
    layerProvider_.registration = registration;
    layerProvider_.cookie = cookie;
    return result;
}

HRESULT AnnovexModuleManager::UnregisterLayerProvider() {
    if (!layerProvider_.service) {
        return S_OK;
    }
    const HRESULT result = layerProvider_.service->UnregisterProvider(layerProvider_.cookie);
    if (FAILED(result)) {
        return result;
    }
    layerProvider_.service.Release();
    layerProvider_.registration.Release();
    layerProvider_.cookie = 0;
    return S_OK;
}
