// The stand-in command router's registrations and routing.
#include "host/CommandRouter.h"

namespace host {

// Keeps a view's command targets and offers a command or state query to them in turn until one
// gives an answer other than E_UNEXPECTED. Registering and unregistering go through Enter first,
// so a failure from there leaves the list as it was; routing and dropping do not.
CommandRouter::CommandRouter(HostContext& context, ULONG viewHandle)
    : HostObject(context, "CommandRouter@" + std::to_string(viewHandle)),
      targets_(context.ledger, Name()) {}

HRESULT CommandRouter::RouteCommand(ULONG commandId) {
    // Counted copies: a target may unregister itself while it runs the command.
    for (const auto& target : targets_.Shared()) {
        const HRESULT result = target->ExecuteCommand(commandId);
        // Failures count as answers too: E_FAIL from the first target keeps the second from being
        // asked.
        if (result != E_UNEXPECTED) {
            return result;
        }
    }
    return E_UNEXPECTED;
}

HRESULT CommandRouter::RouteCommandState(ULONG commandId, ULONG* flags) {
    for (const auto& target : targets_.Shared()) {
        // Each target gets the same flags pointer, and nothing resets it between targets.
        const HRESULT result = target->GetCommandState(commandId, flags);
        if (result != E_UNEXPECTED) {
            return result;
        }
    }
    return E_UNEXPECTED;
}

void CommandRouter::DropTargets() {
    targets_.Drop();
}

HRESULT CommandRouter::RegisterTarget(ICommandTarget* target) {
    if (auto failure = Enter("RegisterTarget", target)) {
        return *failure;
    }
    return targets_.Add(target);
}

HRESULT CommandRouter::UnregisterTarget(ICommandTarget* target) {
    if (auto failure = Enter("UnregisterTarget", target)) {
        return *failure;
    }
    return targets_.Remove(target);
}

}  // namespace host
