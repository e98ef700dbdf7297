// The module's symbol manager as the host runs it: one object of the module's SymbolManager
// class, made through its class id once the module is loaded and kept as a running object, so
// that each markup manager finds it through the object broker (EnumRunningObjectsByClass of
// the class, then GetInterface on the handle). The host lets go of it with the module's other
// objects; its final release saves the library.
#pragma once

#include "host/Held.h"
#include "host/HostObject.h"
#include "host/HostService.h"

namespace host {

class RunningSymbolManager : public HostObject<IUnknown>, public HostService {
public:
    explicit RunningSymbolManager(HostContext& context);

    // Makes the module's symbol manager (ZELCoCreateInstance of CLSID_SymbolManager) unless
    // one runs already; its failure is returned.
    HRESULT Start();
    // Runs an object made elsewhere (a test's).
    void Run(IUnknown* symbolManager);
    bool Running() const { return static_cast<bool>(manager_); }
    // The host lets go of it (its final release saves the library).
    void Stop() { manager_.Reset(); }

    // The handle answers the symbol manager's interfaces while one runs.
    HRESULT QueryInterface(REFIID iid, void** object) override;

    // HostService
    void DropModuleObjects() override { Stop(); }

private:
    Held<IUnknown> manager_;
};

}  // namespace host
