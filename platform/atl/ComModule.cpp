// The ATL-style module object and the registrar entry over REGISTRY resources.
#include "platform/atl/ComModule.h"

#include <string>

#include "platform/atl/Registrar.h"
#include "platform/resources/Resources.h"
#include "platform/typelib/TypeLib.h"

// Serves a COM server's classes from a table that ends at the first entry with a null pclsid. Init
// stores the table and creates the lock under which GetClassObject makes class objects; these stay
// in the table until Term, so Init must run before the first request and Term after the last. A
// repeated Init swaps the table but keeps the existing lock. Registration walks the same table,
// and registry scripts are run with replacements by the function at the end of that path. Lock,
// Unlock and the class factory's LockServer all change one shared count.
HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* objectMap, HINSTANCE instance, const GUID* libraryId) {
    m_pObjMap = objectMap;
    m_hInst = m_hInstResource = m_hInstTypeLib = instance;
    m_pLibraryId = libraryId;
    if (!initialised_) {
        InitializeCriticalSection(&m_csObjMap);
        initialised_ = true;
    }
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry && entry->pclsid; ++entry) {
        if (entry->pfnObjectMain)
            entry->pfnObjectMain(true);
    }
    return S_OK;
}

void CComModule::Term() {
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry && entry->pclsid; ++entry) {
        if (entry->pCF) {
            entry->pCF->Release();
            // Cleared so that a second Term cannot release it again, and a request after a new
            // Init makes a fresh class object.
            entry->pCF = nullptr;
        }
        if (entry->pfnObjectMain)
            entry->pfnObjectMain(false);
    }
    if (initialised_) {
        DeleteCriticalSection(&m_csObjMap);
        initialised_ = false;
    }
}

LONG CComModule::Lock() {
    return AtlModuleLock();
}

LONG CComModule::Unlock() {
    return AtlModuleUnlock();
}

LONG CComModule::GetLockCount() const {
    return AtlModuleLockCount();
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry && entry->pclsid; ++entry) {
        if (*entry->pclsid != clsid)
            continue;
        if (!entry->pCF) {
            CriticalSectionLock lock(m_csObjMap);
            // Another thread may have made the class object while this one waited for the lock;
            // without this second test its pointer would be overwritten and its reference lost.
            if (!entry->pCF) {
                // The class object knows its class's creator itself.
                HRESULT hr = entry->pfnGetClassObject(nullptr, IID_IUnknown,
                                                      reinterpret_cast<void**>(&entry->pCF));
                if (FAILED(hr))
                    return hr;
            }
        }
        // The table keeps its own reference, and a successful query adds the caller's. For a
        // CComObjectCached that takes the count from 1 to 2, which locks the module until the
        // caller lets go.
        return entry->pCF->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Nothing is rolled back: if the third class fails, the first two stay registered. A clsid that
// matches no entry is not an error.
HRESULT CComModule::RegisterServer(BOOL registerTypeLib, const CLSID* clsid) {
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry && entry->pclsid; ++entry) {
        if (clsid && *entry->pclsid != *clsid)
            continue;
        HRESULT hr = entry->pfnUpdateRegistry(TRUE);
        if (FAILED(hr))
            return hr;
    }
    return registerTypeLib ? AtlRegisterTypeLib(m_hInstTypeLib, nullptr) : S_OK;
}

HRESULT CComModule::UnregisterServer(BOOL unregisterTypeLib, const CLSID* clsid) {
    HRESULT result = S_OK;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry && entry->pclsid; ++entry) {
        if (clsid && *entry->pclsid != *clsid)
            continue;
        HRESULT hr = entry->pfnUpdateRegistry(FALSE);
        // Later classes are still unregistered after a failure, but only the first one is
        // reported: S_OK, E_FAIL, E_ACCESSDENIED returns E_FAIL.
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    if (unregisterTypeLib) {
        HRESULT hr = AtlUnRegisterTypeLib(m_hInstTypeLib, nullptr);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

HRESULT CComModule::UpdateRegistryFromResource(UINT resourceId, BOOL doRegister,
                                               _ATL_REGMAP_ENTRY* replacements) {
    // The id travels as a pointer value, which the resource functions tell from a real name by its
    // high bits being zero, so it must fit in 16 bits.
    return AtlModuleUpdateRegistryFromResourceD(
        this, reinterpret_cast<LPCOLESTR>(static_cast<ULONG_PTR>(resourceId)), doRegister,
        replacements, nullptr);
}

HRESULT AtlModuleUpdateRegistryFromResourceD(CComModule* module, LPCOLESTR resourceName,
                                             BOOL doRegister, _ATL_REGMAP_ENTRY* replacements,
                                             IRegistrar* registrar) {
    if (!module || registrar)
        return E_INVALIDARG;
    HINSTANCE instance = module->GetResourceInstance();
    HRSRC found = FindResourceW(instance, resourceName, u"REGISTRY");
    if (!found && instance != module->GetModuleInstance()) {
        // instance changes along with the search, because a found resource can be loaded and sized
        // only through the module that holds it.
        instance = module->GetModuleInstance();
        found = FindResourceW(instance, resourceName, u"REGISTRY");
    }
    if (!found)
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    const char* text = static_cast<const char*>(LockResource(LoadResource(instance, found)));
    // Resource data carries no terminating null, so the script's length has to go along with its
    // text.
    DWORD size = SizeofResource(instance, found);

    registrar::Replacements map;
    char16_t fileName[MAX_PATH] = {};
    GetModuleFileNameW(module->GetModuleInstance(), fileName, MAX_PATH);
    map.push_back({u"MODULE", fileName});
    for (_ATL_REGMAP_ENTRY* entry = replacements; entry && entry->szKey; ++entry)
        map.push_back({entry->szKey, entry->szData ? entry->szData : u""});
    return registrar::RunScript(text, size, doRegister != FALSE, map);
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!creator_)
        return E_UNEXPECTED;
    // outer is passed on unchecked, as the creator decides about aggregation; CComCreator refuses
    // any non-null outer.
    return creator_(outer, iid, object);
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock) {
    if (lock)
        AtlModuleLock();
    else
        AtlModuleUnlock();
    return S_OK;
}
