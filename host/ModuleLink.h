// The host's side of a module manager's life: it holds the module's object under a broker
// handle, hands it the broker and sends it the numbered notifications with the message layouts
// the host uses (32-bit values, little-endian).
#pragma once

#include "host/ObjectBroker.h"
#include "hostapi/module/ModuleManager.h"

namespace host {

class ModuleLink {
public:
    explicit ModuleLink(ObjectBroker& broker) : broker_(broker) {}
    ModuleLink(const ModuleLink&) = delete;
    ModuleLink& operator=(const ModuleLink&) = delete;
    ~ModuleLink() { Detach(); }

    // Holds the module's object under a new handle and calls its SetObjectBroker.
    HRESULT Attach(IUnknown* moduleObject);
    // Drops the host's reference (the module manager's final release follows when it was the
    // last).
    void Detach();
    ULONG Handle() const { return handle_; }

    HRESULT Start() { return SendValues(hostapi::notify::kStart, {handle_}); }
    HRESULT Stop() { return SendValues(hostapi::notify::kStop, {}); }
    HRESULT ViewCreated(ULONG view) { return SendValues(hostapi::notify::kViewCreated, {view}); }
    HRESULT ViewAttached(ULONG view) { return SendValues(hostapi::notify::kViewAttached, {view}); }
    HRESULT ViewActivated(ULONG view) {
        return SendValues(hostapi::notify::kViewActivated, {view});
    }
    HRESULT ViewClosed(ULONG view) { return SendValues(hostapi::notify::kViewClosed, {view}); }
    HRESULT ReplayCommand(ULONG commandId) {
        return SendValues(hostapi::notify::kReplayCommand, {commandId});
    }
    HRESULT RefreshMenus() { return SendValues(hostapi::notify::kRefreshMenus, {}); }
    // The second value 1 asks the module to save (the host sends other values for other work).
    HRESULT SaveViewSession(ULONG view) {
        return SendValues(hostapi::notify::kSaveViewSession, {view, 1});
    }
    HRESULT LoadViewSession(ULONG view, ULONG attachedHandle) {
        return SendValues(hostapi::notify::kLoadViewSession, {view, attachedHandle});
    }
    // The host reloads a view's session outside the notifications: code 1 of the module's
    // view-session sink, found through the module's own handle.
    HRESULT ReloadViewSession(ULONG view, ULONG attachedHandle);
    // Any message, for codes and layouts a test wants to try (short, empty, unknown).
    HRESULT SendBytes(USHORT code, std::vector<BYTE> message) {
        return broker_.Notify(handle_, code, std::move(message));
    }
    HRESULT SendValues(USHORT code, const std::vector<ULONG>& values) {
        return broker_.NotifyValues(handle_, code, values);
    }

private:
    ObjectBroker& broker_;
    ULONG handle_ = 0;
};

}  // namespace host
