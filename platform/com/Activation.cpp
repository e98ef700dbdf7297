// Class-object table and in-process server loading.
#include "platform/com/Activation.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/base/UnitText.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/loader/Module.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

namespace {

// Finds the class object for a CLSID and creates instances through it. CoCreateInstance asks
// CoGetClassObject for a factory; that call searches the registered class objects first and only
// then looks in the registry for a server to load. Each registration holds a reference until it is
// revoked by its cookie. Each loaded server's handle is kept in a list, which
// CoFreeUnusedLibraries walks to unload the servers that agree to it.
struct Registered {
    CLSID clsid;
    IUnknown* classObject;
};

struct State {
    // Servers loaded for activation, kept until CoFreeUnusedLibraries finds them unused.
    std::vector<HMODULE> servers;
    // The module's product key: this copy's own, as each module has its own.
    std::string productKey;
};

// One class-object table for the process, shared with the modules bound to it, so a module
// creates the classes its host registered. The servers loaded stay this copy's own.
struct Shared {
    std::map<DWORD, Registered> classObjects;
    DWORD nextCookie = 1;
};

State& Activation() {
    static State state;
    return state;
}

Shared& ClassObjects() {
    // The slot is looked up once, and the pointer is then kept for later calls. The table is
    // created by the callback and is not deleted here, since other modules may hold the same
    // pointer.
    static Shared* shared = static_cast<Shared*>(
        process_slots::Slot("com.class-objects", []() -> void* { return new Shared(); }));
    return *shared;
}

std::string& ActivationProductKey() {
    return Activation().productKey;
}

// The server's file name from <root>\{clsid}\InprocServer32; empty when not registered.
std::u16string ServerPath(const std::u16string& root, REFCLSID clsid) {
    const std::u16string path = root + u"\\" + WidenUnits(FormatGuid(clsid)) + u"\\InprocServer32";
    return registry::ReadText(HKEY_CLASSES_ROOT, path.c_str(), nullptr).value_or(std::u16string());
}

HRESULT FromServer(const std::u16string& file, REFCLSID clsid, REFIID iid, void** object) {
    HMODULE server = LoadLibraryW(file.c_str());
    if (!server)
        return CO_E_DLLNOTFOUND;
    auto getClassObject =
        ProcAs<DllGetClassObjectFunction>(GetProcAddress(server, "DllGetClassObject"));
    if (!getClassObject) {
        // Without the entry point the server is of no use, so the load is undone here and the
        // handle never reaches the list.
        FreeLibrary(server);
        return CO_E_ERRORINDLL;
    }
    HRESULT hr = getClassObject(clsid, iid, object);
    // The handle is kept even when the server refused the class, and a server loaded twice is
    // listed twice. That way each successful LoadLibraryW is matched by one FreeLibrary in
    // CoFreeUnusedLibraries.
    Activation().servers.push_back(server);
    return hr;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD, DWORD, DWORD* cookie) {
    if (!classObject || !cookie)
        return E_INVALIDARG;
    Shared& state = ClassObjects();
    // The table's own reference, given back by CoRevokeClassObject; the caller may release its
    // pointer after registering.
    classObject->AddRef();
    *cookie = state.nextCookie++;
    state.classObjects[*cookie] = Registered{clsid, classObject};
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
    Shared& state = ClassObjects();
    auto it = state.classObjects.find(cookie);
    if (it == state.classObjects.end())
        return E_INVALIDARG;
    // The pointer is copied out and the entry erased before Release, because Release can run the
    // object's own code, which must not find a revoked entry in the table.
    IUnknown* classObject = it->second.classObject;
    state.classObjects.erase(it);
    classObject->Release();
    return S_OK;
}

void SetActivationProductKey(LPCSTR productKey) {
    ActivationProductKey() = productKey != nullptr ? productKey : "";
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The map is ordered by cookie, so if cookies 1 and 2 name the same class, 1 answers. Its
    // QueryInterface result is final: a failure does not lead on to the registry.
    for (const auto& entry : ClassObjects().classObjects) {
        if (entry.second.clsid == clsid)
            return entry.second.classObject->QueryInterface(iid, object);
    }
    std::u16string file = ServerPath(u"CLSID", clsid);
    // The roots are tried in order, each only while no path was found. With ZEL_DEVELOPER_ENV set
    // to Demo, the second key read is Demo\{clsid}\InprocServer32.
    if (file.empty()) {
        const char* product = std::getenv("ZEL_DEVELOPER_ENV");
        if (product && *product)
            file = ServerPath(WidenUnits(product), clsid);
    }
    if (file.empty() && !ActivationProductKey().empty())
        file = ServerPath(WidenUnits(ActivationProductKey()), clsid);
    if (file.empty())
        return REGDB_E_CLASSNOTREG;
    return FromServer(file, clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, iid, object);
    // The factory was needed only for this one call; the new object holds its own references.
    factory->Release();
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

void CoFreeUnusedLibraries() {
    std::vector<HMODULE>& servers = Activation().servers;
    for (auto it = servers.begin(); it != servers.end();) {
        auto canUnload = ProcAs<DllCanUnloadNowFunction>(GetProcAddress(*it, "DllCanUnloadNow"));
        // A server that does not export DllCanUnloadNow stays loaded, as nothing tells whether its
        // objects are still in use.
        if (canUnload && canUnload() == S_OK) {
            FreeLibrary(*it);
            // erase returns the next entry, so the iterator moves on only in the other branch;
            // advancing here too would skip a server.
            it = servers.erase(it);
        } else {
            ++it;
        }
    }
}
