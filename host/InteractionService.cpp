// The stand-in interaction service and the views' input services.
#include "host/InteractionService.h"

#include <algorithm>

namespace host {

ViewInteraction::ViewInteraction(HostContext& context, ULONG viewHandle)
    : HostObject(context, "ViewInteraction@" + std::to_string(viewHandle)) {}

void ViewInteraction::DropSinks() {
    std::vector<Held<IUnknown>> dropped = std::move(pickSinks_);
    pickSinks_.clear();
}

HRESULT ViewInteraction::Unnamed(const char* method) {
    Enter(method);
    return E_NOTIMPL;
}

#define HOST_VIEW_INTERACTION_RESERVED(slot)    \
    HRESULT ViewInteraction::Reserved##slot() { \
        return Unnamed("Reserved" #slot);       \
    }
HOST_VIEW_INTERACTION_RESERVED(3)
HOST_VIEW_INTERACTION_RESERVED(4)
HOST_VIEW_INTERACTION_RESERVED(5)
HOST_VIEW_INTERACTION_RESERVED(6)
HOST_VIEW_INTERACTION_RESERVED(7)
HOST_VIEW_INTERACTION_RESERVED(8)
HOST_VIEW_INTERACTION_RESERVED(9)
HOST_VIEW_INTERACTION_RESERVED(10)
HOST_VIEW_INTERACTION_RESERVED(11)
HOST_VIEW_INTERACTION_RESERVED(12)
HOST_VIEW_INTERACTION_RESERVED(13)
HOST_VIEW_INTERACTION_RESERVED(14)
HOST_VIEW_INTERACTION_RESERVED(15)
HOST_VIEW_INTERACTION_RESERVED(16)
HOST_VIEW_INTERACTION_RESERVED(17)
HOST_VIEW_INTERACTION_RESERVED(18)
HOST_VIEW_INTERACTION_RESERVED(19)
#undef HOST_VIEW_INTERACTION_RESERVED

HRESULT ViewInteraction::AdvisePickSink(IUnknown* pickSink) {
    if (auto failure = Enter("AdvisePickSink", pickSink)) {
        return *failure;
    }
    if (pickSink == nullptr) {
        return E_POINTER;
    }
    pickSinks_.emplace_back(pickSink, context_.ledger, Name());
    return S_OK;
}

HRESULT ViewInteraction::UnadvisePickSink(IUnknown* pickSink) {
    if (auto failure = Enter("UnadvisePickSink", pickSink)) {
        return *failure;
    }
    auto found = std::find_if(pickSinks_.begin(), pickSinks_.end(),
                              [&](const auto& held) { return held.Get() == pickSink; });
    if (found == pickSinks_.end()) {
        return E_INVALIDARG;
    }
    Held<IUnknown> dropped = std::move(*found);
    pickSinks_.erase(found);
    return S_OK;
}

InteractionService::InteractionService(HostContext& context)
    : HostObject(context, "InteractionService") {}

HRESULT InteractionService::QueryHandledCodes(const std::vector<LONG>& codes,
                                              std::vector<LONG>& flags, LONG& handled) {
    flags.assign(codes.size(), 0);
    handled = 0;
    for (const auto& sink : ShareAll(commandSinks_)) {
        const HRESULT result = sink->QueryHandledCodes(
            codes.data(), static_cast<LONG>(codes.size()), flags.data(), &handled);
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT InteractionService::ToggleActiveMode() {
    for (const auto& sink : ShareAll(commandSinks_)) {
        const HRESULT result = sink->ToggleActiveMode();
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

void InteractionService::DropCommandSinks() {
    std::vector<Held<ICommandServiceSink>> dropped = std::move(commandSinks_);
    commandSinks_.clear();
}

ViewInteraction& InteractionService::ViewInteractionOf(ULONG viewHandle) {
    auto& view = views_[viewHandle];
    if (!view) {
        view = std::make_unique<ViewInteraction>(context_, viewHandle);
    }
    return *view;
}

void InteractionService::DropView(ULONG viewHandle) {
    auto found = views_.find(viewHandle);
    if (found != views_.end()) {
        found->second->DropSinks();
    }
}

HRESULT InteractionService::AdviseCommandSink(ICommandServiceSink* sink) {
    if (auto failure = Enter("AdviseCommandSink", sink)) {
        return *failure;
    }
    if (sink == nullptr) {
        return E_POINTER;
    }
    commandSinks_.emplace_back(sink, context_.ledger, Name());
    return S_OK;
}

HRESULT InteractionService::UnadviseCommandSink(ICommandServiceSink* sink) {
    if (auto failure = Enter("UnadviseCommandSink", sink)) {
        return *failure;
    }
    auto found = std::find_if(commandSinks_.begin(), commandSinks_.end(),
                              [&](const auto& held) { return held.Get() == sink; });
    if (found == commandSinks_.end()) {
        return E_INVALIDARG;
    }
    Held<ICommandServiceSink> dropped = std::move(*found);
    commandSinks_.erase(found);
    return S_OK;
}

HRESULT InteractionService::GetViewInteraction(ULONG viewHandle, IViewInteraction** interaction) {
    if (interaction != nullptr) {
        *interaction = nullptr;
    }
    if (auto failure = Enter("GetViewInteraction", viewHandle)) {
        return *failure;
    }
    if (interaction == nullptr) {
        return E_POINTER;
    }
    if (views_.find(viewHandle) == views_.end()) {
        return E_HANDLE;
    }
    ViewInteraction& view = ViewInteractionOf(viewHandle);
    view.AddRef();
    *interaction = &view;
    return S_OK;
}

HRESULT InteractionService::Reserved6() {
    Enter("Reserved6");
    return E_NOTIMPL;
}

HRESULT InteractionService::ClaimCode(LONG code) {
    if (auto failure = Enter("ClaimCode", code)) {
        return *failure;
    }
    claimedCodes_.push_back(code);
    return S_OK;
}

}  // namespace host
