// The host's pick sink: a module object the view's interaction service tells of a pick in the
// view while it is advised (IViewInteraction slot 20). Slots count from 0.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IPickSink : IUnknown {
    // Slot 3: a pick begins; the module turns the view's own mouse handling off.
    virtual HRESULT OnPickStart() = 0;
    // Slot 4: the pick's result (null when the user clicked empty space); handled 1 says the
    // module used it.
    virtual HRESULT OnPick(IUnknown* pickResult, LONG* handled) = 0;

protected:
    ~IPickSink() = default;
};
DECLARE_INTERFACE_ID(IPickSink, "08E8C948-5704-11D2-9845-0060B0A4FCE6");
