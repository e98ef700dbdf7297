// The frame-module interface the host calls on a module it loaded: its resource module and a
// few frame queries. The host names only slots 3 and 6; the others are placeholders whose
// argument counts the host fixes.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

// The loader's module handle type (HINSTANCE is HINSTANCE__*), named without its header.
struct HINSTANCE__;

struct IQDFrameModule : IUnknown {
    // Slot 3: the module handle its resources come from (an HINSTANCE*).
    virtual HRESULT GetResourceHandle(HINSTANCE__** moduleHandle) = 0;
    virtual HRESULT Reserved4(LONG* value) = 0;
    virtual HRESULT Reserved5(LONG* value) = 0;
    // Slot 6: the state of a command id, as ICommandTarget reports it.
    virtual HRESULT GetCommandState(ULONG commandId, ULONG* flags) = 0;
    virtual HRESULT Reserved7(LONG first, LONG second, LONG third, LONG fourth, LONG fifth) = 0;
    virtual HRESULT Reserved8(LONG first, LONG second) = 0;
    virtual HRESULT Reserved9(LONG* first, LONG* second) = 0;

protected:
    ~IQDFrameModule() = default;
};
DECLARE_INTERFACE_ID(IQDFrameModule, "9AC750CA-2481-11D1-928A-006097D41E30");
