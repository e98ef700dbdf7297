// The host-mode service: the host's current mode and the sinks told when it changes. The host
// names slots 3 (advise) and 5 (mode); slot 4 unadvises with the cookie of slot 3, as this
// host defines it, so that a module can withdraw its sink and be destroyed.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IHostModeSink : IUnknown {
    // Slot 3.
    virtual HRESULT OnHostModeChanged(LONG mode) = 0;

protected:
    ~IHostModeSink() = default;
};
DECLARE_INTERFACE_ID(IHostModeSink, "D8E328FA-3978-40BF-BF93-F8D6076096A3");

struct IHostModeService : IUnknown {
    // Slot 3: the service holds the sink until it is unadvised.
    virtual HRESULT Advise(IHostModeSink* sink, ULONG* cookie) = 0;
    // Slot 4.
    virtual HRESULT Unadvise(ULONG cookie) = 0;
    // Slot 5.
    virtual HRESULT GetMode(LONG* mode) = 0;

protected:
    ~IHostModeService() = default;
};
DECLARE_INTERFACE_ID(IHostModeService, "FC7C5FB8-DAAA-463E-B5A8-83DA01277AA0");
