// The stand-in object broker: running host services by class id, the objects behind each handle
// (a service, a view's services, the module manager itself), interest registration, and the
// numbered notifications and broker hand-over the host sends to a module's object client.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/Held.h"
#include "host/HostObject.h"
#include "hostapi/host/ObjectBroker.h"

namespace host {

class ObjectBroker : public HostObject<IQDObjectBroker> {
public:
    explicit ObjectBroker(HostContext& context);

    // Host side: handles are 32-bit values the broker issues, never pointers, each named by
    // what it holds for the call record.
    ULONG NewHandle(const std::string& name);
    // A host object answers GetInterface for the handle (several objects may share one handle,
    // as a view's services do). The host keeps owning the object.
    void AddObject(ULONG handle, IUnknown* object);
    // The class enumerates the handle as running (in the order added).
    void AddRunning(REFCLSID classId, ULONG handle);
    // A running service stops: its class no longer enumerates it and its handle answers nothing.
    void StopRunning(REFCLSID classId);
    void RemoveHandle(ULONG handle);

    // The module's object: held under a new handle, answering GetInterface through its own
    // QueryInterface.
    ULONG AttachClient(IUnknown* client, const std::string& name = "Client");
    void DetachClient(ULONG handle);
    void DetachAllClients();
    // Calls the client's IQDObjectClient::SetObjectBroker with this broker.
    HRESULT ConnectClient(ULONG handle);
    // Calls the client's IQDObjectClient::OnBrokerNotify with the message bytes.
    HRESULT Notify(ULONG handle, USHORT code, std::vector<BYTE> message);
    // The same with a message of 32-bit values, laid out as the host lays them (little-endian).
    HRESULT NotifyValues(ULONG handle, USHORT code, const std::vector<ULONG>& values);

    bool HasInterest(ULONG handle, const GUID& key) const;

    // IQDObjectBroker
    HRESULT EnumRunningObjectsByClass(REFCLSID classId, ULONG* count, ULONG* handles) override;
    HRESULT RegisterInterest(ULONG handle, ULONG count, const GUID* keys) override;
    HRESULT UnregisterInterest(ULONG handle, ULONG count, const GUID* keys) override;
    HOST_UNMODELLED(Reserved6)
    HRESULT GetInterface(ULONG handle, REFIID iid, void** object) override;

private:
    struct HandleEntry {
        std::vector<IUnknown*> hostObjects;
        Held<IUnknown> client;
    };
    template <class Interface>
    HRESULT ClientInterface(ULONG handle, Interface** client);

    ULONG nextHandle_ = 0x100;
    std::map<ULONG, HandleEntry> handles_;
    std::vector<std::pair<CLSID, ULONG>> running_;
    std::set<std::pair<ULONG, GUID>> interests_;
};

}  // namespace host
