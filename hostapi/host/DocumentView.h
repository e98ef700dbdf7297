// The document side of a view as the module reaches it: the handle of the document the view
// shows (the frame broker's document calls take it). Slots count from 0; unnamed slots are
// placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct IQDDocumentView : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT GetDocumentHandle(ULONG* documentHandle) = 0;  // slot 6

protected:
    ~IQDDocumentView() = default;
};
DECLARE_INTERFACE_ID(IQDDocumentView, hostapi::chosen::kQDDocumentView);
