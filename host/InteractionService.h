// The stand-in interaction service: the command sinks advised with it, the codes claimed
// through slot 7, and each view's input service with its pick sinks.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/HostService.h"
#include "hostapi/host/InteractionService.h"

namespace host {

class ViewInteraction : public HostObject<IViewInteraction> {
public:
    ViewInteraction(HostContext& context, ULONG viewHandle);

    size_t PickSinkCount() const { return pickSinks_.Count(); }
    void DropSinks();

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HRESULT AdvisePickSink(IUnknown* pickSink) override;
    HRESULT UnadvisePickSink(IUnknown* pickSink) override;

private:
    HeldList<IUnknown> pickSinks_;
};

class InteractionService : public HostObject<IInteractionService>, public HostService {
public:
    explicit InteractionService(HostContext& context);

    // HostService: a view's input service is made with the view.
    void ViewOpened(ULONG viewHandle) override { ViewInteractionOf(viewHandle); }
    void ViewClosed(ULONG viewHandle) override { DropView(viewHandle); }
    void DropModuleObjects() override;

    // How many times the sink is advised now (an advise twice counts twice).
    size_t CommandSinkCount() const { return commandSinks_.Count(); }
    const std::vector<LONG>& ClaimedCodes() const { return claimedCodes_; }
    // The host asks each advised sink (in order) whether it handles the codes; the first
    // failing answer is returned.
    HRESULT QueryHandledCodes(const std::vector<LONG>& codes, std::vector<LONG>& flags,
                              LONG& handled);
    HRESULT ToggleActiveMode();
    void DropCommandSinks();

    // The view's input service, made on first need; the host owns it.
    ViewInteraction& ViewInteractionOf(ULONG viewHandle);
    void DropView(ULONG viewHandle);

    // IInteractionService
    HRESULT AdviseCommandSink(ICommandServiceSink* sink) override;
    HRESULT UnadviseCommandSink(ICommandServiceSink* sink) override;
    HRESULT GetViewInteraction(ULONG viewHandle, IViewInteraction** interaction) override;
    HOST_UNMODELLED(Reserved6)
    HRESULT ClaimCode(LONG code) override;

private:
    HeldList<ICommandServiceSink> commandSinks_;
    std::vector<LONG> claimedCodes_;
    // Views keep their input service for the host's life, so that a late release stays safe.
    std::map<ULONG, std::unique_ptr<ViewInteraction>> views_;
};

}  // namespace host
