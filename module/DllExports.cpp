// The module's exported entry points: DllMain (called by the loader after loading and
// before unloading), DllCanUnloadNow, DllGetClassObject, DllRegisterServer and
// DllUnregisterServer; and the platform's process binding.
#include "hostapi/ZELClassRegistry.h"
#include "module/ModuleApp.h"
#include "module/Registration.h"
#include "module/ServerModule.h"
#include "platform/kernel/ProcessSlots.h"

#define ANNOVEX_EXPORT extern "C" __attribute__((visibility("default")))

// Shares the host's process-wide platform state (its registered class objects) with this
// module's own copy of the platform.
ANNOVEX_PROCESS_BINDING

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
