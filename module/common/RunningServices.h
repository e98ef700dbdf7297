// Finding the host's running services through its object broker, the one way every class of
// the module does it: the first running object of a service class, an interface of a handle,
// and the two together with the answer for "none running" chosen by the caller.
#pragma once

#include "hostapi/host/ObjectBroker.h"
#include "platform/atl/ComPtr.h"

namespace module_common {

// The first running object of a class: count 0 when none runs. Without a broker, E_FAIL.
HRESULT FindRunning(IQDObjectBroker* broker, REFCLSID serviceClass, ULONG* count, ULONG* handle);

// One interface of a handle: the broker's failure, or CO_E_NOT_SUPPORTED for a null answer.
HRESULT BrokerInterface(IQDObjectBroker* broker, ULONG handle, REFIID iid, void** object);
template <class Interface>
HRESULT BrokerInterface(IQDObjectBroker* broker, ULONG handle, CComPtr<Interface>& object) {
    return BrokerInterface(broker, handle, IID_PPV_ARGS(&object));
}

// A running service of a class as one interface: the search's failure, `noneRunning` when no
// object of the class runs (the service stays null), else the interface of its handle.
template <class Interface>
HRESULT RunningService(IQDObjectBroker* broker, REFCLSID serviceClass, CComPtr<Interface>& service,
                       HRESULT noneRunning) {
    ULONG count = 0;
    ULONG handle = 0;
    const HRESULT result = FindRunning(broker, serviceClass, &count, &handle);
    if (FAILED(result)) {
        return result;
    }
    return count == 0 ? noneRunning : BrokerInterface(broker, handle, service);
}

}  // namespace module_common
