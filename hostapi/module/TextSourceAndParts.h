// The text-source registration and the part-instance builder of the markup manager, which the
// module manager also answers and forwards for the active view.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

// A part instance of the host; its methods arrive with the anchors.
struct IPartInstance;

// The source is a host object that hands out an 8-bit text in task memory.

struct ITextSourceRegistration : IUnknown {
    virtual HRESULT RegisterTextSource(IUnknown* source) = 0;  // slot 3
    virtual HRESULT UnregisterTextSource(IUnknown* source) = 0;

protected:
    ~ITextSourceRegistration() = default;
};
DECLARE_INTERFACE_ID(ITextSourceRegistration, "2EABA544-54AE-11D3-B750-00104B329645");

struct IBuildPartInstanceData : IUnknown {
    virtual HRESULT BuildPartInstanceData(IPartInstance** partInstance, ULONG currentNode,
                                          ULONG nodeInstance, LPWSTR partName) = 0;  // slot 3

protected:
    ~IBuildPartInstanceData() = default;
};
DECLARE_INTERFACE_ID(IBuildPartInstanceData, "427896A2-749D-11D5-A4FB-00105A1B062B");
