// The markup manager's binding to its view: the view handle and module manager it is given,
// the view's host services bound when the host has created the view, the sinks advised with
// them, and their withdrawal when the view closes. A step that fails ends the binding with its
// result; what was bound before stays bound.
#include "hostapi/host/HostClassIds.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/RunningServices.h"

using module_common::BrokerInterface;
using module_common::QueryFor;
using module_common::RunningService;

namespace {

// A service the host may not run: none running leaves the binding as it was and is no error.
template <class Interface>
HRESULT BindOptionalService(IQDObjectBroker* broker, REFCLSID serviceClass,
                            CComPtr<Interface>& service) {
    CComPtr<Interface> found;
    const HRESULT result = RunningService(broker, serviceClass, found, S_OK);
    if (SUCCEEDED(result) && found) {
        service = found;
    }
    return result;
}

}  // namespace

HRESULT AnnovexManager::BindViewHandle(ULONG viewHandle) {
    ANNOVEX_MODULE_STATE();
    viewHandle_ = viewHandle;
    return S_OK;
}

HRESULT AnnovexManager::BindAnnovexModuleManager(IAnnovexModuleManager* moduleManager) {
    ANNOVEX_MODULE_STATE();
    moduleManager_ = moduleManager;
    return S_OK;
}

HRESULT AnnovexManager::NotifyObjCreate() {
    ANNOVEX_MODULE_STATE();
    return BindViewServices();
}

HRESULT AnnovexManager::BindViewServices() {
    // Without a module manager or its broker there is nothing to bind to.
    if (!moduleManager_) {
        return S_OK;
    }
    CComPtr<IQDObjectBroker> broker;
    HRESULT result = moduleManager_->GetQDObjectBroker(&broker);
    if (FAILED(result)) {
        return result;
    }
    if (!broker) {
        return S_OK;
    }
    objectBroker_ = broker;

    CComPtr<IView3DObjects> view;
    result = BrokerInterface(objectBroker_, viewHandle_, view);
    if (FAILED(result)) {
        return result;
    }
    view3D_ = view;

    CComPtr<IManage3DObjects> modelTree;
    result = QueryFor(view3D_, &modelTree);
    if (FAILED(result)) {
        return result;
    }
    modelTree_ = modelTree;
    CComPtr<ISelectionManager> selection;
    result = modelTree_->GetSelectionManager(&selection);
    if (FAILED(result)) {
        return result;
    }
    selectionManager_ = selection;
    CComPtr<IVisibilityManager> visibility;
    result = modelTree_->GetVisibilityManager(&visibility);
    if (FAILED(result)) {
        return result;
    }
    visibilityManager_ = visibility;

    // A host that runs no annotation service leaves it unbound; what needs it checks.
    result =
        BindOptionalService(objectBroker_, hostapi::CLSID_AnnotationService, annotationService_);
    if (FAILED(result)) {
        return result;
    }

    CComPtr<IQDFrameBroker> frameBroker;
    result = moduleManager_->GetQDFrameBroker(&frameBroker);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IQDDocumentView> documentView;
    result = BrokerInterface(objectBroker_, viewHandle_, documentView);
    if (FAILED(result)) {
        return result;
    }
    ULONG documentHandle = 0;
    result = documentView->GetDocumentHandle(&documentHandle);
    if (FAILED(result)) {
        return result;
    }
    result = BindPartObject(frameBroker, documentHandle);
    if (FAILED(result)) {
        return result;
    }

    result = BindOptionalService(objectBroker_, hostapi::CLSID_TransformService, transformService_);
    if (FAILED(result)) {
        return result;
    }
    result =
        BindOptionalService(objectBroker_, hostapi::CLSID_AnchorFileService, anchorFileService_);
    if (FAILED(result)) {
        return result;
    }

    // The earlier edition's host has no view settings: its manager neither binds them nor
    // hears their changes.
    if (Edition().currentManagerInterfaces) {
        CComPtr<IViewSettings> settings;
        result = BrokerInterface(objectBroker_, viewHandle_, settings);
        if (FAILED(result)) {
            return result;
        }
        viewSettings_ = settings;
    }

    result = ExchangePreferences(FALSE);
    if (FAILED(result)) {
        return result;
    }
    AdviseVisibilitySink(true);
    AdviseViewSettingsSink(true);
    ClearStaleUnitWidths();
    return S_OK;
}

HRESULT AnnovexManager::BindPartObject(IQDFrameBroker* frameBroker, ULONG documentHandle) {
    if (!partObject_) {
        return S_OK;
    }
    // The model tree's binding may fail without harm: the part data then has no model.
    partObject_->BindManage3DObjects(modelTree_);
    HRESULT result = partObject_->BindFrameBroker(frameBroker);
    if (SUCCEEDED(result)) {
        result = partObject_->BindDocHandle(documentHandle);
    }
    if (SUCCEEDED(result)) {
        result = partObject_->BindViewHandle(viewHandle_);
    }
    if (SUCCEEDED(result)) {
        result = partObject_->BindObjectBroker(objectBroker_);
    }
    return result;
}

void AnnovexManager::ClearStaleUnitWidths() {
    if (!viewSettings_) {
        return;
    }
    LONG enabled = 0;
    if (SUCCEEDED(viewSettings_->GetUnitsEnabled(&enabled)) && enabled != 0) {
        CurrentContext().unitWidthsStale = FALSE;
    }
}

HRESULT AnnovexManager::NotifyObjDestroy() {
    ANNOVEX_MODULE_STATE();
    HideTextDialogs();
    WithdrawInputSinks();
    AdviseVisibilitySink(false);
    AdviseViewSettingsSink(false);
    // The removals below are not layer changes; both modes' markups go, so that none stays
    // with the host holding this manager's sink.
    markupContext_->layerNotify = FALSE;
    calloutContext_->layerNotify = FALSE;
    DeleteAllMarkupsKeepingLayerItems();
    AdviseNodeChangeSink(false);
    return S_OK;
}
