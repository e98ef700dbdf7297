// The module's exported entry points: DllMain (called by the loader after loading and
// before unloading), DllCanUnloadNow, DllGetClassObject, DllRegisterServer and
// DllUnregisterServer.
#include "hostapi/ZELClassRegistry.h"
#include "module/ModuleApp.h"
#include "module/Registration.h"
#include "module/ServerModule.h"

#define ANNOVEX_EXPORT extern "C" __attribute__((visibility("default")))

ANNOVEX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    return AfxDllMain(instance, reason);
}

ANNOVEX_EXPORT HRESULT DllCanUnloadNow() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return (AfxDllCanUnloadNow() == S_OK && _Module.GetLockCount() == 0) ? S_OK : S_FALSE;
}

// The requested class id goes through ZELComCreate's mapping first; an id it doesn't map is
// used as it is.
ANNOVEX_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    CLSID mapped = clsid;
    CLSID inUse = SUCCEEDED(ZELGetReferenceGUID(clsid, &mapped)) ? mapped : clsid;
    return _Module.GetClassObject(inUse, iid, object);
}

ANNOVEX_EXPORT HRESULT DllRegisterServer() {
    return RegisterServerWithMapping(TRUE, nullptr);
}

ANNOVEX_EXPORT HRESULT DllUnregisterServer() {
    return UnregisterServerWithMapping(TRUE, nullptr);
}
