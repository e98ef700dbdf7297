// Attaching and detaching the module's object at the object broker.
#include "host/ModuleLink.h"

namespace host {

HRESULT ModuleLink::Attach(IUnknown* moduleObject) {
    if (moduleObject == nullptr) {
        return E_POINTER;
    }
    Detach();
    handle_ = broker_.AttachClient(moduleObject);
    return broker_.ConnectClient(handle_);
}

void ModuleLink::Detach() {
    if (handle_ != 0) {
        broker_.DetachClient(handle_);
        handle_ = 0;
    }
}

}  // namespace host
