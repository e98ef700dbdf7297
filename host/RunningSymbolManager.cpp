// The running symbol manager of the stand-in host.
#include "host/RunningSymbolManager.h"

#include "hostapi/ZELComCreate.h"
#include "module/ClassIds.h"

namespace host {

// Wraps a symbol manager object, made by Start or given to Run, and passes interface requests on
// to it.
RunningSymbolManager::RunningSymbolManager(HostContext& context)
    : HostObject(context, "SymbolManager") {}

HRESULT RunningSymbolManager::Start() {
    // A manager already present is kept, so repeated calls create nothing.
    if (manager_)
        return S_OK;
    IUnknown* made = nullptr;
    const HRESULT result = ZELCoCreateInstance(CLSID_SymbolManager, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_IUnknown, reinterpret_cast<void**>(&made));
    if (FAILED(result))
        return result;
    Run(made);
    // Gives up the creation reference once Run has passed the pointer to manager_.
    made->Release();
    return S_OK;
}

void RunningSymbolManager::Run(IUnknown* symbolManager) {
    manager_ = Held<IUnknown>(symbolManager, context_.ledger, "RunningSymbolManager");
}

HRESULT RunningSymbolManager::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // IUnknown is answered by this object itself, which keeps its COM identity the same before and
    // after a manager is set.
    if (iid == IID_IUnknown || !manager_)
        return HostObject::QueryInterface(iid, object);
    return manager_->QueryInterface(iid, object);
}

}  // namespace host
