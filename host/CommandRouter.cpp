// The stand-in command router's registrations and routing.
#include "host/CommandRouter.h"

#include <algorithm>

namespace host {

CommandRouter::CommandRouter(HostContext& context, ULONG viewHandle)
    : HostObject(context, "CommandRouter@" + std::to_string(viewHandle)) {}

HRESULT CommandRouter::RouteCommand(ULONG commandId) {
    // Counted copies: a target may unregister itself while it runs the command.
    for (const auto& target : ShareAll(targets_)) {
        const HRESULT result = target->ExecuteCommand(commandId);
        if (result != E_UNEXPECTED) {
            return result;
        }
    }
    return E_UNEXPECTED;
}

HRESULT CommandRouter::RouteCommandState(ULONG commandId, ULONG* flags) {
    for (const auto& target : ShareAll(targets_)) {
        const HRESULT result = target->GetCommandState(commandId, flags);
        if (result != E_UNEXPECTED) {
            return result;
        }
    }
    return E_UNEXPECTED;
}

void CommandRouter::DropTargets() {
    std::vector<Held<ICommandTarget>> dropped = std::move(targets_);
    targets_.clear();
}

HRESULT CommandRouter::RegisterTarget(ICommandTarget* target) {
    if (auto failure = Enter("RegisterTarget", target)) {
        return *failure;
    }
    if (target == nullptr) {
        return E_POINTER;
    }
    targets_.emplace_back(target, context_.ledger, Name());
    return S_OK;
}

HRESULT CommandRouter::UnregisterTarget(ICommandTarget* target) {
    if (auto failure = Enter("UnregisterTarget", target)) {
        return *failure;
    }
    auto found = std::find_if(targets_.begin(), targets_.end(),
                              [&](const auto& held) { return held.Get() == target; });
    if (found == targets_.end()) {
        return E_INVALIDARG;
    }
    Held<ICommandTarget> dropped = std::move(*found);
    targets_.erase(found);
    return S_OK;
}

}  // namespace host
