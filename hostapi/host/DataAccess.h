// The host's data-access client, which makes the file a moniker names available on this
// machine; the module finds it through MkGetService under the service id below. Slots count
// from 0 (slot 3 is the first after IUnknown's three); those the module does not call are
// placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/Monikers.h"

struct IQASClient : IUnknown {
    // Slot 3: takes a hold on the moniker's file (flag 0), slot 4 lets it go again.
    virtual HRESULT HoldFile(IZELDataMoniker* moniker, LONG flag) = 0;
    virtual HRESULT ReleaseFile(IZELDataMoniker* moniker) = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    // Slot 12: makes the file available locally (the module passes 1, 0); a failure when it
    // cannot, after which MkGetServiceErrorMessage gives the text to show.
    virtual HRESULT MakeAvailable(IZELDataMoniker* moniker, LONG flag, LONG reserved) = 0;

protected:
    ~IQASClient() = default;
};
// The data-access service's id, which the client answers for as its interface id.
DECLARE_INTERFACE_ID(IQASClient, "97D7AA61-B2A9-11D5-8493-000102D5A9C0");
