// The stand-in command router of one view: the command targets registered with it, in order,
// and the host's side of routing a menu command or a command-state query to them.
#pragma once

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "hostapi/host/CommandRouter.h"

namespace host {

class CommandRouter : public HostObject<ICommandRouter> {
public:
    CommandRouter(HostContext& context, ULONG viewHandle);

    size_t TargetCount() const { return targets_.Count(); }
    // The host hands a command to the targets in registration order; the first that knows it
    // (does not answer E_UNEXPECTED) decides the result. E_UNEXPECTED when none knows it.
    HRESULT RouteCommand(ULONG commandId);
    HRESULT RouteCommandState(ULONG commandId, ULONG* flags);
    // The view closes: every target still registered is dropped.
    void DropTargets();

    // ICommandRouter
    HRESULT RegisterTarget(ICommandTarget* target) override;
    HRESULT UnregisterTarget(ICommandTarget* target) override;

private:
    HeldList<ICommandTarget> targets_;
};

}  // namespace host
