// The part object's life and its bindings to the owning markup manager and the view's services.
#include "hostapi/host/PartInstances.h"
#include "hostapi/host/View3D.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "report/AnnovexPart.h"

// The registry path is settled once here from the edition's settings; the filters under it are
// read later, on each request.
AnnovexPart::AnnovexPart()
    : filters_(hostapi::user_filters::FiltersPath(Edition().filterRootVariable,
                                                  Edition().filterDefaultRoot)) {}

HRESULT AnnovexPart::FinalConstruct() {
    return S_OK;
}

// Gives up the references taken by the Bind methods; the manager pointer is just cleared, since no
// reference was taken on it.
void AnnovexPart::FinalRelease() {
    nodeSet_.Release();
    modelTree_.Release();
    nodeRelation_.Release();
    partDataSource_.Release();
    frameBroker_.Release();
    objectBroker_.Release();
    partInstance_.Release();
    parts_.clear();
    manager_ = nullptr;
}

// Goes from the model tree to its view window, from there to the node service, and asks that for
// both interfaces the part data needs.
HRESULT AnnovexPart::BindManage3DObjects(IManage3DObjects* modelTree) {
    ANNOVEX_MODULE_STATE();
    // Stored before the null check, so binding null drops the old tree and its two services even
    // though it answers E_POINTER.
    modelTree_ = modelTree;
    // Cleared first so that a failure below can't leave services of the previous view in use. The
    // queries also write through the raw `.p`, which would lose a reference still held there.
    nodeRelation_.Release();
    partDataSource_.Release();
    if (modelTree == nullptr)
        return E_POINTER;
    // The node relation and the part data come from the view's node service.
    CComPtr<IViewWindow> viewWindow;
    HRESULT result = module_common::QueryFor(modelTree, &viewWindow.p);
    if (FAILED(result))
        return result;
    CComPtr<INodeRelation> nodeService;
    result = viewWindow->GetNodeRelation(&nodeService);
    if (FAILED(result))
        return result;
    if (nodeService == nullptr)
        return E_FAIL;
    result = module_common::QueryFor(nodeService, &nodeRelation_.p);
    if (FAILED(result))
        return result;
    // If only this query fails, the caller gets the error while the node relation stays bound.
    return module_common::QueryFor(nodeService, &partDataSource_.p);
}

HRESULT AnnovexPart::BindManager(IAnnovexManager* manager) {
    ANNOVEX_MODULE_STATE();
    // A plain pointer without a reference, so the manager has to outlive its use here or bind null
    // first.
    manager_ = manager;
    return S_OK;
}

HRESULT AnnovexPart::BindFrameBroker(IQDFrameBroker* frameBroker) {
    ANNOVEX_MODULE_STATE();
    frameBroker_ = frameBroker;
    return S_OK;
}

HRESULT AnnovexPart::BindObjectBroker(IQDObjectBroker* objectBroker) {
    ANNOVEX_MODULE_STATE();
    objectBroker_ = objectBroker;
    return S_OK;
}

HRESULT AnnovexPart::BindViewHandle(ULONG viewhandle) {
    ANNOVEX_MODULE_STATE();
    viewHandle_ = viewhandle;
    return S_OK;
}

HRESULT AnnovexPart::BindDocHandle(ULONG p_lDocHandle_i) {
    ANNOVEX_MODULE_STATE();
    docHandle_ = p_lDocHandle_i;
    return S_OK;
}

HRESULT AnnovexPart::GeneratePartReport() {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;  // the HTML part report is built with its own code
}
