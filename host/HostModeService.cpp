// The stand-in host-mode service's advises and mode changes.
#include "host/HostModeService.h"

#include <vector>

namespace host {

HostModeService::HostModeService(HostContext& context, LONG mode)
    : HostObject(context, "HostModeService"), mode_(mode) {}

HRESULT HostModeService::ChangeMode(LONG mode) {
    mode_ = mode;
    std::vector<Held<IHostModeSink>> sinks;
    for (const auto& [cookie, sink] : sinks_) {
        sinks.push_back(sink.Share());
    }
    for (const auto& sink : sinks) {
        const HRESULT result = sink->OnHostModeChanged(mode);
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

void HostModeService::DropSinks() {
    std::map<ULONG, Held<IHostModeSink>> dropped = std::move(sinks_);
    sinks_.clear();
}

HRESULT HostModeService::Advise(IHostModeSink* sink, ULONG* cookie) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    if (sink == nullptr || cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = nextCookie_++;
    sinks_.emplace(*cookie, Held<IHostModeSink>(sink, context_.ledger, Name()));
    return S_OK;
}

HRESULT HostModeService::Unadvise(ULONG cookie) {
    if (auto failure = Enter("Unadvise", cookie)) {
        return *failure;
    }
    auto found = sinks_.find(cookie);
    if (found == sinks_.end()) {
        return E_INVALIDARG;
    }
    Held<IHostModeSink> dropped = std::move(found->second);
    sinks_.erase(found);
    return S_OK;
}

HRESULT HostModeService::GetMode(LONG* mode) {
    if (auto failure = Enter("GetMode")) {
        return *failure;
    }
    if (mode == nullptr) {
        return E_POINTER;
    }
    *mode = mode_;
    return S_OK;
}

}  // namespace host
