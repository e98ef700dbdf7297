// The part instance the host keeps for a model node, as the part report looks it up per cell:
// the node's placement from the running transform service, a PartLocation made of it, and the
// running anchor-file service's instance at that location.
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/PartInstances.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/RunningServices.h"
#include "report/AnnovexPart.h"

HRESULT AnnovexPart::FindPartInstanceForNode(ULONG node, const char* partName,
                                             IPartInstance** instance) {
    if (instance == nullptr)
        return E_POINTER;
    *instance = nullptr;  // the callers release what they get, so nothing stale stays here
    if (objectBroker_ == nullptr)
        return E_FAIL;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    CComPtr<ITransformService> transforms;
    if (SUCCEEDED(module_common::RunningService(objectBroker_, hostapi::CLSID_TransformService,
                                                transforms, S_FALSE)) &&
        transforms != nullptr) {
        CComPtr<IUnknown> transformObject;
        HRESULT result = transforms->GetNodeTransform(&transformObject);
        if (FAILED(result))
            return result;
        CComPtr<INodeTransform> nodeTransform;
        result = module_common::QueryFor(transformObject, &nodeTransform.p);
        if (FAILED(result))
            return result;
        if (node != 0) {
            result = nodeTransform->GetNodeMatrix(node, matrix);
            if (FAILED(result))
                return result;
        }
    }
    ULONG count = 0, handle = 0;
    HRESULT result = module_common::FindRunning(objectBroker_, hostapi::CLSID_AnchorFileService,
                                                &count, &handle);
    if (FAILED(result) || count == 0)
        return result;
    CComPtr<IAnchorFileService> anchorFiles;
    result = module_common::BrokerInterface(objectBroker_, handle, anchorFiles);
    if (FAILED(result))
        return result;
    CComPtr<IPartLocation> location;
    result = ZELCoCreateInstance(hostapi::CLSID_PartLocation, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&location));
    if (FAILED(result))
        return result;
    if (location == nullptr)
        return E_FAIL;
    // The translation, then the three rotation rows.
    const float placement[12] = {matrix[12], matrix[13], matrix[14], matrix[0],
                                 matrix[1],  matrix[2],  matrix[4],  matrix[5],
                                 matrix[6],  matrix[8],  matrix[9],  matrix[10]};
    result = location->Init(partName != nullptr ? partName : "", 12, placement);
    if (FAILED(result))
        return result;
    result = anchorFiles->FindPartInstance(viewHandle_, location, instance);
    if (FAILED(result) && *instance != nullptr) {
        (*instance)->Release();
        *instance = nullptr;
    }
    return result;  // S_FALSE (known location, no instance) goes to the caller as it is
}
