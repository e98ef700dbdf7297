// The host's interaction service: the command callback of a module with a tool set shown,
// and each view's input service. The host names slots 3, 4, 5 and 7; IViewInteraction slots
// 20 and 21; the others are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct ICommandServiceSink : IUnknown {
    // Slot 3: for each of count codes, flags[i] says whether the sink handles it.
    virtual HRESULT QueryHandledCodes(const LONG* codes, LONG count, LONG* flags,
                                      LONG* handled) = 0;
    // Slot 4.
    virtual HRESULT ToggleActiveMode() = 0;

protected:
    ~ICommandServiceSink() = default;
};
DECLARE_INTERFACE_ID(ICommandServiceSink, "204C9C76-4805-11D2-983C-0060B0A4FCE6");

struct IViewInteraction : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT Reserved17() = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    // Slots 20 and 21: a pick sink receives the view's picks while advised.
    virtual HRESULT AdvisePickSink(IUnknown* pickSink) = 0;
    virtual HRESULT UnadvisePickSink(IUnknown* pickSink) = 0;

protected:
    ~IViewInteraction() = default;
};
DECLARE_INTERFACE_ID(IViewInteraction, hostapi::chosen::kViewInteraction);

struct IInteractionService : IUnknown {
    // Slots 3 and 4.
    virtual HRESULT AdviseCommandSink(ICommandServiceSink* sink) = 0;
    virtual HRESULT UnadviseCommandSink(ICommandServiceSink* sink) = 0;
    // Slot 5: the view's input service, with a new reference.
    virtual HRESULT GetViewInteraction(ULONG viewHandle, IViewInteraction** interaction) = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: the module claims an interaction code (the module passes 16).
    virtual HRESULT ClaimCode(LONG code) = 0;

protected:
    ~IInteractionService() = default;
};
DECLARE_INTERFACE_ID(IInteractionService, "D140681F-2D63-11D2-9227-006097D41DAE");
