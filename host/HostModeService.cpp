// The stand-in host-mode service's advises and mode changes.
#include "host/HostModeService.h"

namespace host {

HostModeService::HostModeService(HostContext& context, LONG mode)
    : HostObject(context, "HostModeService"), mode_(mode), sinks_(context.ledger, Name()) {}

HRESULT HostModeService::ChangeMode(LONG mode) {
    // The mode is stored before any sink is called, so a sink that asks GetMode from inside its
    // callback already gets the new one. A failing sink ends the round: those after it are not
    // told, yet the mode stays changed.
    mode_ = mode;
    return sinks_.CallEach([&](IHostModeSink* sink) { return sink->OnHostModeChanged(mode); });
}

void HostModeService::DropSinks() {
    sinks_.Drop();
}

HRESULT HostModeService::Advise(IHostModeSink* sink, ULONG* cookie) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    // Checked here because the list takes a null cookie as "not wanted" and would hold the sink.
    if (cookie == nullptr) {
        return E_POINTER;
    }
    return sinks_.Add(sink, cookie);
}

HRESULT HostModeService::Unadvise(ULONG cookie) {
    if (auto failure = Enter("Unadvise", cookie)) {
        return *failure;
    }
    return sinks_.Remove(cookie);
}

HRESULT HostModeService::GetMode(LONG* mode) {
    return AnswerValue(mode, mode_, "GetMode");
}

}  // namespace host
