// Registering and unregistering the module. A failing class script is reported even when
// the type-library step that follows it succeeds.
#include "module/Registration.h"

#include <string>

#include "hostapi/TypeLibWrapper.h"
#include "hostapi/ZELClassRegistry.h"
#include "module/ServerModule.h"

namespace {

void UnregisterAllClasses() {
    for (_ATL_OBJMAP_ENTRY* entry = _Module.m_pObjMap; entry && entry->pclsid; ++entry)
        ZELUnregisterClass(*entry->pclsid, _Module.GetModuleInstance());
}

using UnRegisterTypeLibFunction = HRESULT (*)(REFGUID, WORD, WORD, LCID, SYSKIND);

}  // namespace

HRESULT RegisterServerWithMapping(BOOL registerTypeLib, const CLSID* clsid) {
    UnregisterAllClasses();
    HRESULT hr = _Module.RegisterServer(registerTypeLib, clsid);
    if (SUCCEEDED(hr)) {
        for (_ATL_OBJMAP_ENTRY* entry = _Module.m_pObjMap; entry && entry->pclsid; ++entry)
            ZELRegisterClass(*entry->pclsid, _Module.GetModuleInstance());
    }
    if (!registerTypeLib)
        return hr;
    HRESULT typeLibResult = RegisterTypeLibWrapped();
    return FAILED(hr) ? hr : typeLibResult;
}

HRESULT UnregisterServerWithMapping(BOOL unregisterTypeLib, const CLSID* clsid) {
    UnregisterAllClasses();
    HRESULT hr = _Module.UnregisterServer(unregisterTypeLib, clsid);
    if (!unregisterTypeLib)
        return hr;
    HRESULT typeLibResult = UnregisterTypeLibWrapped();
    return FAILED(hr) ? hr : typeLibResult;
}

HRESULT RegisterTypeLibWrapped() {
    BSTR path = nullptr;
    ITypeLib* library = nullptr;
    HRESULT hr = AtlLoadTypeLib(_Module.GetTypeLibInstance(), nullptr, &path, &library);
    if (FAILED(hr))
        return hr;
    std::u16string helpFolder = path;
    size_t slash = helpFolder.find_last_of(u"\\/");
    helpFolder = slash == std::u16string::npos ? std::u16string() : helpFolder.substr(0, slash);

    CComObject<CTypeLibWrapper>* wrapper = nullptr;
    ITypeLib* wrapped = nullptr;
    if (FAILED(CComObject<CTypeLibWrapper>::CreateInstance(&wrapper))) {
        hr = E_FAIL;
    } else {
        wrapper->AddRef();
        wrapper->Bind(library, _Module.GetModuleInstance());
        hr = wrapper->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(&wrapped));
        if (SUCCEEDED(hr))
            hr = RegisterTypeLib(wrapped, path, helpFolder.c_str());
    }
    if (wrapped)
        wrapped->Release();
    if (wrapper)
        wrapper->Release();
    library->Release();
    SysFreeString(path);
    return hr;
}

// Every path releases what it took; the result is S_OK, or E_FAIL when the wrapper or the
// library's attributes can't be had. The unregistration call's own result is not reported.
HRESULT UnregisterTypeLibWrapped() {
    BSTR path = nullptr;
    ITypeLib* library = nullptr;
    HRESULT hr = AtlLoadTypeLib(_Module.GetTypeLibInstance(), nullptr, &path, &library);
    if (FAILED(hr))
        return hr;
    CComObject<CTypeLibWrapper>* wrapper = nullptr;
    ITypeLib* wrapped = nullptr;
    TLIBATTR* attributes = nullptr;
    if (FAILED(CComObject<CTypeLibWrapper>::CreateInstance(&wrapper))) {
        hr = E_FAIL;
    } else {
        wrapper->AddRef();
        wrapper->Bind(library, _Module.GetModuleInstance());
        if (FAILED(wrapper->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(&wrapped))) ||
            FAILED(wrapped->GetLibAttr(&attributes)))
            hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
        if (HMODULE oleaut = LoadLibraryA("oleaut32.dll")) {
            auto unregister =
                ProcAs<UnRegisterTypeLibFunction>(GetProcAddress(oleaut, "UnRegisterTypeLib"));
            if (unregister) {
                unregister(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                           attributes->lcid, attributes->syskind);
                wrapper->Complete();
            }
            FreeLibrary(oleaut);
        }
    }
    if (attributes)
        wrapped->ReleaseTLibAttr(attributes);
    if (wrapped)
        wrapped->Release();
    if (wrapper)
        wrapper->Release();
    library->Release();
    SysFreeString(path);
    return hr;
}
