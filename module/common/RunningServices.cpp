// The object broker's running-object search and interface hand-out, checked.
#include "module/common/RunningServices.h"

namespace module_common {

// Wraps the broker's search and interface calls so that outputs are zero or null on failure; the
// handle found here is what BrokerInterface takes.
HRESULT FindRunning(IQDObjectBroker* broker, REFCLSID serviceClass, ULONG* count, ULONG* handle) {
    *count = 0;
    *handle = 0;
    if (broker == nullptr) {
        return E_FAIL;
    }
    // Goes in as room for one handle and comes back as the count; success with 0 leaves both
    // outputs 0.
    ULONG room = 1;
    ULONG found = 0;
    const HRESULT result = broker->EnumRunningObjectsByClass(serviceClass, &room, &found);
    if (SUCCEEDED(result) && room >= 1) {
        *count = room;
        *handle = found;
    }
    return result;
}

HRESULT BrokerInterface(IQDObjectBroker* broker, ULONG handle, REFIID iid, void** object) {
    *object = nullptr;
    if (broker == nullptr) {
        return E_FAIL;
    }
    const HRESULT result = broker->GetInterface(handle, iid, object);
    if (FAILED(result)) {
        *object = nullptr;
        return result;
    }
    // A null answer becomes a failure, so testing the result is enough before using the object.
    return *object == nullptr ? CO_E_NOT_SUPPORTED : result;
}

}  // namespace module_common
