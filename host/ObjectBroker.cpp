// The stand-in object broker's bookkeeping and its answers to the module.
#include "host/ObjectBroker.h"

#include <algorithm>

#include "platform/base/ByteWriter.h"

namespace host {

// Keeps a map from handle to the host objects and module client behind it, plus a list of running
// classes and a set of interests. The host side fills these, and the module reads them through the
// interface methods, which let Enter answer first and return its failure before checking any
// pointer. Traffic towards the module goes the other way: ConnectClient and Notify obtain the
// client's interface through ClientInterface, make one call and release it. A client must
// therefore be attached before it can be connected or notified.
ObjectBroker::ObjectBroker(HostContext& context) : HostObject(context, "ObjectBroker") {}

ULONG ObjectBroker::NewHandle(const std::string& name) {
    // Numbers rise by one from 0x100, so the first two handles are 0x100 and 0x101; ModuleLink
    // relies on 0 meaning no handle.
    const ULONG handle = nextHandle_++;
    context_.handles.Name(handle, name);
    return handle;
}

void ObjectBroker::AddObject(ULONG handle, IUnknown* object) {
    // Indexing creates the entry when the handle has none yet. The pointer is stored without a
    // reference, so the object must outlive its entry.
    handles_[handle].hostObjects.push_back(object);
}

void ObjectBroker::AddRunning(REFCLSID classId, ULONG handle) {
    running_.emplace_back(classId, handle);
}

void ObjectBroker::StopRunning(REFCLSID classId) {
    // The handles are copied out first because the erase below removes the entries that name them,
    // and removing a handle may release a client that calls back.
    std::vector<ULONG> stopped;
    for (const auto& [runningClass, handle] : running_) {
        if (runningClass == classId) {
            stopped.push_back(handle);
        }
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const auto& entry) { return entry.first == classId; }),
                   running_.end());
    for (ULONG handle : stopped) {
        RemoveHandle(handle);
    }
}

void ObjectBroker::RemoveHandle(ULONG handle) {
    auto found = handles_.find(handle);
    if (found == handles_.end()) {
        return;
    }
    // Released outside the map: the module's final release may call back into the broker.
    Held<IUnknown> client = std::move(found->second.client);
    handles_.erase(found);
    client.Reset();
}

ULONG ObjectBroker::AttachClient(IUnknown* client, const std::string& name) {
    const ULONG handle = NewHandle(name);
    handles_[handle].client = Held<IUnknown>(client, context_.ledger, "ObjectBroker");
    return handle;
}

void ObjectBroker::DetachClient(ULONG handle) {
    RemoveHandle(handle);
}

void ObjectBroker::DetachAllClients() {
    // The references move into this local list and are released when it goes out of scope, after
    // the loop, so a final release that calls back cannot disturb the walk over the map. The
    // entries themselves stay.
    std::vector<Held<IUnknown>> dropped;
    for (auto& [handle, entry] : handles_) {
        if (entry.client) {
            dropped.push_back(std::move(entry.client));
        }
    }
}

// Answers E_HANDLE both for an unknown handle and for one with only host objects behind it. On
// success the caller owns a reference and must release it.
template <class Interface>
HRESULT ObjectBroker::ClientInterface(ULONG handle, Interface** client) {
    *client = nullptr;
    auto found = handles_.find(handle);
    if (found == handles_.end() || !found->second.client) {
        return E_HANDLE;
    }
    return found->second.client->QueryInterface(UuidOf<Interface>(),
                                                reinterpret_cast<void**>(client));
}

HRESULT ObjectBroker::ConnectClient(ULONG handle) {
    IQDObjectClient* client = nullptr;
    HRESULT result = ClientInterface(handle, &client);
    if (FAILED(result)) {
        return result;
    }
    result = client->SetObjectBroker(this);
    client->Release();
    return result;
}

HRESULT ObjectBroker::Notify(ULONG handle, USHORT code, std::vector<BYTE> message) {
    IQDObjectClient* client = nullptr;
    HRESULT result = ClientInterface(handle, &client);
    if (FAILED(result)) {
        return result;
    }
    // An empty message goes out as a null pointer with size 0.
    result = client->OnBrokerNotify(code, static_cast<ULONG>(message.size()),
                                    message.empty() ? nullptr : message.data());
    client->Release();
    return result;
}

HRESULT ObjectBroker::NotifyValues(ULONG handle, USHORT code, const std::vector<ULONG>& values) {
    std::vector<BYTE> message;
    ByteWriter writer(message);
    // Four bytes per value, in order: the values 0x101 and 1 become 01 01 00 00 01 00 00 00.
    for (ULONG value : values) {
        writer.PutU32LE(value);
    }
    return Notify(handle, code, std::move(message));
}

bool ObjectBroker::HasInterest(ULONG handle, const GUID& key) const {
    return interests_.count({handle, key}) != 0;
}

HRESULT ObjectBroker::EnumRunningObjectsByClass(REFCLSID classId, ULONG* count, ULONG* handles) {
    if (auto failure = Enter("EnumRunningObjectsByClass", classId, count ? *count : 0u)) {
        return *failure;
    }
    if (count == nullptr || (*count != 0 && handles == nullptr)) {
        return E_POINTER;
    }
    // The capacity is kept apart because the same slot later receives the result. With three
    // matching handles, a capacity of 0 yields the count 3 and writes nothing, while a capacity of
    // 2 writes the first two and yields 2.
    const ULONG room = *count;
    ULONG found = 0;
    for (const auto& [runningClass, handle] : running_) {
        if (runningClass != classId) {
            continue;
        }
        if (room == 0) {
            ++found;  // a size query: only the count comes back
        } else if (found < room) {
            handles[found++] = handle;
        }
    }
    *count = found;
    return S_OK;
}

HRESULT ObjectBroker::RegisterInterest(ULONG handle, ULONG count, const GUID* keys) {
    // The first key is read for the record only when there is one, since a count of 0 may come
    // with a null array.
    if (auto failure = Enter("RegisterInterest", NamedHandle(handle), count,
                             keys && count ? keys[0] : GUID_NULL)) {
        return *failure;
    }
    if (count != 0 && keys == nullptr) {
        return E_POINTER;
    }
    // Interests form a set of handle and key pairs, so registering the same pair twice keeps one
    // entry, and a single unregistering removes it.
    for (ULONG i = 0; i < count; ++i) {
        interests_.insert({handle, keys[i]});
    }
    return S_OK;
}

HRESULT ObjectBroker::UnregisterInterest(ULONG handle, ULONG count, const GUID* keys) {
    if (auto failure = Enter("UnregisterInterest", NamedHandle(handle), count,
                             keys && count ? keys[0] : GUID_NULL)) {
        return *failure;
    }
    if (count != 0 && keys == nullptr) {
        return E_POINTER;
    }
    for (ULONG i = 0; i < count; ++i) {
        interests_.erase({handle, keys[i]});
    }
    return S_OK;
}

HRESULT ObjectBroker::GetInterface(ULONG handle, REFIID iid, void** object) {
    // Cleared ahead of Enter so that a planned failure also leaves the caller with null.
    if (object != nullptr) {
        *object = nullptr;
    }
    if (auto failure = Enter("GetInterface", NamedHandle(handle), iid)) {
        return *failure;
    }
    if (object == nullptr) {
        return E_POINTER;
    }
    auto found = handles_.find(handle);
    if (found == handles_.end()) {
        return E_HANDLE;
    }
    // Host objects are asked in the order they were added and the first that knows the interface
    // wins; the client is asked only after all of them have declined.
    for (IUnknown* hostObject : found->second.hostObjects) {
        if (SUCCEEDED(hostObject->QueryInterface(iid, object))) {
            return S_OK;
        }
    }
    if (found->second.client) {
        return found->second.client->QueryInterface(iid, object);
    }
    return E_NOINTERFACE;
}

}  // namespace host
