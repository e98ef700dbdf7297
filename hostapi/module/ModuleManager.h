// The module manager's own interfaces that the host and the markup managers call: the module-wide
// state, lookups by view, the session-load flag, active-view session access and the view-session
// sink. Slots count from 0; slot 3 is the first after IUnknown's three.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/ObjectBroker.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/AnnovexTypes.h"
#include "platform/com/InterfaceId.h"

// The keys of a view's records in the host session: the session data, and the older markup
// record list (keyed by the markup manager's class id) that a load still reads first.
DECLARE_NAMED_GUID(kSessionDataRecordKey, "A40882C1-7756-11D3-9014-00104B5F200E");
inline constexpr GUID kOldMarkupRecordKey = GuidFromText("2750FBCE-61EC-11D2-B6AE-00105A1B0657");

struct IAnnovexModuleManager : IUnknown {
    virtual HRESULT GetQDFrameBroker(IQDFrameBroker** ppIQDFrameBroker) = 0;  // slot 3
    virtual HRESULT GetQDObjectBroker(IQDObjectBroker** ppIQDObjectBroker) = 0;
    virtual HRESULT GetState(annotationType type, ULONG* state) = 0;
    virtual HRESULT GetAnnovexMode(LONG* p_bMarkupEnabled_o,
                                   annotationAnchorType* p_bAnchorEnabled_o,
                                   annotationFillType* p_bFillEnabled_o,
                                   annotationType* p_MarkupType_o) = 0;  // slot 6
    virtual HRESULT GetAnchor(ULONG* state) = 0;
    virtual HRESULT GetFill(ULONG* state) = 0;

protected:
    ~IAnnovexModuleManager() = default;
};
DECLARE_INTERFACE_ID(IAnnovexModuleManager, "2750FBCF-61EC-11D2-B6AE-00105A1B0657");

struct IAnnovexViewLookup : IUnknown {
    // Slot 3: view 0 means the active view.
    virtual HRESULT GetManagerForView(ULONG viewHandle, IAnnovexManager** manager) = 0;

protected:
    ~IAnnovexViewLookup() = default;
};
DECLARE_INTERFACE_ID(IAnnovexViewLookup, "48A23B90-D287-11D3-B708-00105A1B0657");

struct IAnnovexLoadState : IUnknown {
    virtual HRESULT IsLoadingSession(LONG* loading) = 0;  // slot 3

protected:
    ~IAnnovexLoadState() = default;
};
DECLARE_INTERFACE_ID(IAnnovexLoadState, "C35F34E0-5133-11D6-B811-00105A1B0657");

struct ISessionDataAccess : IUnknown {
    virtual HRESULT GetActiveSessionData(BYTE** bytes, ULONG* size) = 0;  // slot 3
    virtual HRESULT LoadActiveSessionData(BYTE* bytes, ULONG size) = 0;

protected:
    ~ISessionDataAccess() = default;
};
DECLARE_INTERFACE_ID(ISessionDataAccess, "8CA613F1-5B0E-11D3-8FF5-00104B5F200E");

struct IViewSessionSink : IUnknown {
    // Slot 3: code 1 reloads the view's session from the records of the attached handle.
    virtual HRESULT OnSessionEvent(LONG code, ULONG viewHandle, ULONG attachedHandle,
                                   LONG unused) = 0;

protected:
    ~IViewSessionSink() = default;
};
DECLARE_INTERFACE_ID(IViewSessionSink, "CB9A460E-D4F7-4B0D-8731-4D4CAC15C24D");
