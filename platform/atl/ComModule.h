// ATL's module object: the object map of a server's classes, the lock count that
// DllCanUnloadNow reads, class objects made on first request and kept, registration through
// each class's UpdateRegistry and the type library, and UpdateRegistryFromResource, which runs
// a REGISTRY resource through the registrar with a replacement map.
#pragma once

#include "platform/atl/ComObject.h"
#include "platform/base/Guid.h"
#include "platform/kernel/CriticalSection.h"
#include "platform/loader/Module.h"

using _ATL_CREATORFUNC = HRESULT(void* outer, REFIID iid, void** object);

// One class of the server, in the order the map lists them.
struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
    HRESULT (*pfnUpdateRegistry)(BOOL doRegister);
    _ATL_CREATORFUNC* pfnGetClassObject;
    _ATL_CREATORFUNC* pfnCreateInstance;
    IUnknown* pCF;  // the class object once made, held until Term
    const OLECHAR* (*pfnGetObjectDescription)();
    void (*pfnObjectMain)(bool starting);
};

// One replacement of a registry script: %szKey% becomes szData.
struct _ATL_REGMAP_ENTRY {
    LPCOLESTR szKey;
    LPCOLESTR szData;
};

struct IRegistrar;

class CComModule {
public:
    CComModule() = default;
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;
    virtual ~CComModule() = default;

    HRESULT Init(_ATL_OBJMAP_ENTRY* objectMap, HINSTANCE instance, const GUID* libraryId = nullptr);
    // Releases the kept class objects.
    void Term();

    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const;

    // E_POINTER for a null out pointer, CLASS_E_CLASSNOTAVAILABLE for a class not in the map.
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
    // Every class's UpdateRegistry(TRUE) in map order, stopping at the first failure, then the
    // type library when asked and all succeeded. With `clsid`, only that class.
    HRESULT RegisterServer(BOOL registerTypeLib = FALSE, const CLSID* clsid = nullptr);
    // Every class's UpdateRegistry(FALSE), then the type library's unregistration when asked;
    // the first failure is returned.
    HRESULT UnregisterServer(BOOL unregisterTypeLib = FALSE, const CLSID* clsid = nullptr);
    HRESULT UpdateRegistryFromResource(UINT resourceId, BOOL doRegister,
                                       _ATL_REGMAP_ENTRY* replacements = nullptr);

    HINSTANCE GetModuleInstance() const { return m_hInst; }
    HINSTANCE GetResourceInstance() const { return m_hInstResource; }
    HINSTANCE GetTypeLibInstance() const { return m_hInstTypeLib; }

    HINSTANCE m_hInst = nullptr;
    HINSTANCE m_hInstResource = nullptr;
    HINSTANCE m_hInstTypeLib = nullptr;
    _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
    const GUID* m_pLibraryId = nullptr;
    CRITICAL_SECTION m_csObjMap{};

private:
    bool initialised_ = false;
};

// The registrar's entry that updates the registry from a module's REGISTRY resource: the
// script is parsed, then run with the replacements and %MODULE% (the module's file name),
// each put in as literal text. No registrar object is used; `registrar` must be null.
HRESULT AtlModuleUpdateRegistryFromResourceD(CComModule* module, LPCOLESTR resourceName,
                                             BOOL doRegister, _ATL_REGMAP_ENTRY* replacements,
                                             IRegistrar* registrar = nullptr);

// A class object that makes instances through the creator it was given.
class CComClassFactory : public IClassFactory, public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(CComClassFactory)
    COM_INTERFACE_ENTRY(IClassFactory)
    END_COM_MAP()

    void SetCreator(_ATL_CREATORFUNC* creator) { creator_ = creator; }
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHOD(LockServer)(BOOL lock) override;

private:
    _ATL_CREATORFUNC* creator_ = nullptr;
};

// An object kept by the module (a class object): its first reference doesn't hold the module;
// each further reference does, so DllCanUnloadNow sees only the references others hold.
template <typename Base>
class CComObjectCached : public Base {
public:
    CComObjectCached() = default;
    ~CComObjectCached() override { this->FinalRelease(); }
    ULONG STDMETHODCALLTYPE AddRef() override {
        ULONG count = this->InternalAddRef();
        if (count == 2)
            AtlModuleLock();
        return count;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        else if (count == 1)
            AtlModuleUnlock();
        return count;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return this->InternalQueryInterfaceOfMap(iid, out);
    }
};

// What an object-map line needs of a class: its creator and its class object's creator.
template <typename Class, const CLSID* pclsid>
class CComCoClass {
public:
    using _CreatorClass = CComCreator<CComObject<Class>>;
    static HRESULT CreateClassFactory(void* outer, REFIID iid, void** object);
    static const CLSID& GetObjectCLSID() { return *pclsid; }
};

template <typename Class, const CLSID* pclsid>
HRESULT CComCoClass<Class, pclsid>::CreateClassFactory(void* outer, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* factory = new (std::nothrow) CComObjectCached<CComClassFactory>();
    if (!factory)
        return E_OUTOFMEMORY;
    factory->SetCreator(&_CreatorClass::CreateInstance);
    factory->AddRef();
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

#define BEGIN_OBJECT_MAP(name) static _ATL_OBJMAP_ENTRY name[] = {
#define OBJECT_ENTRY(clsid, Class)          \
    {&(clsid),                              \
     &Class::UpdateRegistry,                \
     &Class::CreateClassFactory,            \
     &Class::_CreatorClass::CreateInstance, \
     nullptr,                               \
     nullptr,                               \
     nullptr},
#define END_OBJECT_MAP()                                              \
    { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } \
    }                                                                 \
    ;
