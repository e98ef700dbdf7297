// The stand-in interaction service and the views' input services.
#include "host/InteractionService.h"

namespace host {

// The name carries the handle, so handle 7 gives "ViewInteraction@7". Name() can be used for the
// sink list because the HostObject base is built before the members.
ViewInteraction::ViewInteraction(HostContext& context, ULONG viewHandle)
    : HostObject(context, "ViewInteraction@" + std::to_string(viewHandle)),
      pickSinks_(context.ledger, Name()) {}

void ViewInteraction::DropSinks() {
    pickSinks_.Drop();
}

HRESULT ViewInteraction::AdvisePickSink(IUnknown* pickSink) {
    // Enter gives a value only when the call has to end here; the sink list is then left
    // untouched.
    if (auto failure = Enter("AdvisePickSink", pickSink)) {
        return *failure;
    }
    return pickSinks_.Add(pickSink);
}

HRESULT ViewInteraction::UnadvisePickSink(IUnknown* pickSink) {
    if (auto failure = Enter("UnadvisePickSink", pickSink)) {
        return *failure;
    }
    return pickSinks_.Remove(pickSink);
}

InteractionService::InteractionService(HostContext& context)
    : HostObject(context, "InteractionService"), commandSinks_(context.ledger, Name()) {}

HRESULT InteractionService::QueryHandledCodes(const std::vector<LONG>& codes,
                                              std::vector<LONG>& flags, LONG& handled) {
    // The flags get one zero per code, so three codes give {0, 0, 0}. The sinks receive bare
    // pointers, so the room must exist before the first call. The same array and counter go to
    // each sink in turn and are not cleared between them.
    flags.assign(codes.size(), 0);
    handled = 0;
    return commandSinks_.CallEach([&](ICommandServiceSink* sink) {
        return sink->QueryHandledCodes(codes.data(), static_cast<LONG>(codes.size()), flags.data(),
                                       &handled);
    });
}

HRESULT InteractionService::ToggleActiveMode() {
    return commandSinks_.CallEach(
        [](ICommandServiceSink* sink) { return sink->ToggleActiveMode(); });
}

void InteractionService::DropCommandSinks() {
    commandSinks_.Drop();
}

ViewInteraction& InteractionService::ViewInteractionOf(ULONG viewHandle) {
    // Indexing the map adds an empty pointer for a new handle, which the next lines fill; a known
    // handle gets its existing object back.
    auto& view = views_[viewHandle];
    if (!view) {
        view = std::make_unique<ViewInteraction>(context_, viewHandle);
    }
    return *view;
}

// Only the sinks go. The map entry stays, so GetViewInteraction still answers for a closed view.
void InteractionService::DropView(ULONG viewHandle) {
    auto found = views_.find(viewHandle);
    if (found != views_.end()) {
        found->second->DropSinks();
    }
}

// Lets go of the sinks of every view and the command sinks. The claimed codes stay listed.
void InteractionService::DropModuleObjects() {
    for (auto& [view, interaction] : views_) {
        interaction->DropSinks();
    }
    DropCommandSinks();
}

HRESULT InteractionService::AdviseCommandSink(ICommandServiceSink* sink) {
    if (auto failure = Enter("AdviseCommandSink", sink)) {
        return *failure;
    }
    return commandSinks_.Add(sink);
}

HRESULT InteractionService::UnadviseCommandSink(ICommandServiceSink* sink) {
    if (auto failure = Enter("UnadviseCommandSink", sink)) {
        return *failure;
    }
    return commandSinks_.Remove(sink);
}

HRESULT InteractionService::GetViewInteraction(ULONG viewHandle, IViewInteraction** interaction) {
    // Cleared before anything can fail, so a caller sees null on each failing path.
    if (interaction != nullptr) {
        *interaction = nullptr;
    }
    if (auto failure = Enter("GetViewInteraction", NamedHandle(viewHandle))) {
        return *failure;
    }
    if (interaction == nullptr) {
        return E_POINTER;
    }
    // The check must come first, because ViewInteractionOf would create an object for an unknown
    // handle instead of refusing it.
    if (views_.find(viewHandle) == views_.end()) {
        return E_HANDLE;
    }
    ViewInteraction& view = ViewInteractionOf(viewHandle);
    // This reference is the caller's to release; the map remains the owner of the object.
    view.AddRef();
    *interaction = &view;
    return S_OK;
}

HRESULT InteractionService::ClaimCode(LONG code) {
    if (auto failure = Enter("ClaimCode", code)) {
        return *failure;
    }
    // Codes are kept in the order of the claims, and a code claimed twice is listed twice.
    claimedCodes_.push_back(code);
    return S_OK;
}

}  // namespace host
