// Attaching and detaching the module's object at the object broker.
#include "host/ModuleLink.h"

namespace host {

// Keeps at most one module object attached: a new one replaces the old, while a null pointer is
// refused before the old one is dropped.
HRESULT ModuleLink::Attach(IUnknown* moduleObject) {
    if (moduleObject == nullptr) {
        return E_POINTER;
    }
    Detach();
    handle_ = broker_.AttachClient(moduleObject, "ModuleManager");
    return broker_.ConnectClient(handle_);
}

HRESULT ModuleLink::ReloadViewSession(ULONG view, ULONG attachedHandle) {
    IViewSessionSink* sink = nullptr;
    HRESULT result =
        broker_.GetInterface(handle_, IID_IViewSessionSink, reinterpret_cast<void**>(&sink));
    if (FAILED(result)) {
        return result;
    }
    result = sink->OnSessionEvent(1, view, attachedHandle, 0);
    // GetInterface handed over a counted reference, so it is given back whatever the sink
    // answered.
    sink->Release();
    return result;
}

void ModuleLink::Detach() {
    if (handle_ != 0) {
        broker_.DetachClient(handle_);
        handle_ = 0;
    }
}

}  // namespace host
