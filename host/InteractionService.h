// The stand-in interaction service: the command sinks advised with it, the codes claimed
// through slot 7, and each view's input service with its pick sinks.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/Held.h"
#include "host/HostObject.h"
#include "hostapi/host/InteractionService.h"

namespace host {

class ViewInteraction : public HostObject<IViewInteraction> {
public:
    ViewInteraction(HostContext& context, ULONG viewHandle);

    size_t PickSinkCount() const { return pickSinks_.size(); }
    void DropSinks();

    HRESULT Reserved3() override;
    HRESULT Reserved4() override;
    HRESULT Reserved5() override;
    HRESULT Reserved6() override;
    HRESULT Reserved7() override;
    HRESULT Reserved8() override;
    HRESULT Reserved9() override;
    HRESULT Reserved10() override;
    HRESULT Reserved11() override;
    HRESULT Reserved12() override;
    HRESULT Reserved13() override;
    HRESULT Reserved14() override;
    HRESULT Reserved15() override;
    HRESULT Reserved16() override;
    HRESULT Reserved17() override;
    HRESULT Reserved18() override;
    HRESULT Reserved19() override;
    HRESULT AdvisePickSink(IUnknown* pickSink) override;
    HRESULT UnadvisePickSink(IUnknown* pickSink) override;

private:
    HRESULT Unnamed(const char* method);
    std::vector<Held<IUnknown>> pickSinks_;
};

class InteractionService : public HostObject<IInteractionService> {
public:
    explicit InteractionService(HostContext& context);

    // How many times the sink is advised now (an advise twice counts twice).
    size_t CommandSinkCount() const { return commandSinks_.size(); }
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
    HRESULT Reserved6() override;
    HRESULT ClaimCode(LONG code) override;

private:
    std::vector<Held<ICommandServiceSink>> commandSinks_;
    std::vector<LONG> claimedCodes_;
    // Views keep their input service for the host's life, so that a late release stays safe.
    std::map<ULONG, std::unique_ptr<ViewInteraction>> views_;
};

}  // namespace host
