// The host's object broker: running services by class, interfaces by handle, the interest
// registration of broker notifications, and the client interface through which the broker
// hands a module its broker and its numbered notifications. Slots count from 0 (slot 3 is the
// first method after IUnknown's three).
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct IQDObjectBroker : IUnknown {
    // Slot 3. count is in/out: room in handles on the way in (the module passes 1), running
    // objects written on the way out; 0 means none of that class is running.
    virtual HRESULT EnumRunningObjectsByClass(REFCLSID classId, ULONG* count, ULONG* handles) = 0;
    // Slots 4 and 5 (positions fixed by this project): ask for, or stop, the notifications of
    // the given keys for the object with the given handle.
    virtual HRESULT RegisterInterest(ULONG handle, ULONG count, const GUID* keys) = 0;
    virtual HRESULT UnregisterInterest(ULONG handle, ULONG count, const GUID* keys) = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: the interface of a running object or of a view, with a new reference.
    virtual HRESULT GetInterface(ULONG handle, REFIID iid, void** object) = 0;

protected:
    ~IQDObjectBroker() = default;
};
DECLARE_INTERFACE_ID(IQDObjectBroker, hostapi::chosen::kQDObjectBroker);

struct IQDObjectClient : IUnknown {
    // Slot 3: a numbered notification; the message layout belongs to the code.
    virtual HRESULT OnBrokerNotify(USHORT code, ULONG length, BYTE* message) = 0;
    // Slot 4.
    virtual HRESULT SetObjectBroker(IQDObjectBroker* broker) = 0;

protected:
    ~IQDObjectClient() = default;
};
DECLARE_INTERFACE_ID(IQDObjectClient, "F2EE4C43-0FFB-11D1-8866-006097D423FB");

// The notification codes the module manager handles.
namespace hostapi::notify {
inline constexpr USHORT kStart = 1;
inline constexpr USHORT kStop = 2;
inline constexpr USHORT kViewCreated = 3;
inline constexpr USHORT kReplayCommand = 5;
inline constexpr USHORT kViewActivated = 8;
inline constexpr USHORT kViewAttached = 11;
inline constexpr USHORT kViewClosed = 12;
inline constexpr USHORT kRefreshMenus = 15;
inline constexpr USHORT kSaveViewSession = 21;
inline constexpr USHORT kLoadViewSession = 23;
}  // namespace hostapi::notify
