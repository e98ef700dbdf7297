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

// The module's type library as ATL's loader gives it (path and library), and the
// CTypeLibWrapper bound to it; whatever was taken is given back on every path.
class WrappedTypeLib {
public:
    WrappedTypeLib() = default;
    WrappedTypeLib(const WrappedTypeLib&) = delete;
    WrappedTypeLib& operator=(const WrappedTypeLib&) = delete;
    ~WrappedTypeLib() {
        if (attributes_)
            wrapped_->ReleaseTLibAttr(attributes_);
        if (wrapped_)
            wrapped_->Release();
        if (wrapper_)
            wrapper_->Release();
        if (library_)
            library_->Release();
        SysFreeString(path_);
    }

    // The loader's failure comes back unchanged.
    HRESULT Load() {
        return AtlLoadTypeLib(_Module.GetTypeLibInstance(), nullptr, &path_, &library_);
    }
    // A wrapper that can't be created gives E_FAIL; else the wrapper's answer for ITypeLib.
    HRESULT Wrap() {
        if (FAILED(CComObject<CTypeLibWrapper>::CreateInstance(&wrapper_))) {
            wrapper_ = nullptr;
            return E_FAIL;
        }
        wrapper_->AddRef();
        wrapper_->Bind(library_, _Module.GetModuleInstance());
        return wrapper_->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(&wrapped_));
    }
    HRESULT ReadAttributes() { return wrapped_->GetLibAttr(&attributes_); }

    BSTR Path() const { return path_; }
    ITypeLib* Wrapped() const { return wrapped_; }
    CComObject<CTypeLibWrapper>* Wrapper() const { return wrapper_; }
    const TLIBATTR& Attributes() const { return *attributes_; }

private:
    BSTR path_ = nullptr;
    ITypeLib* library_ = nullptr;
    CComObject<CTypeLibWrapper>* wrapper_ = nullptr;
    ITypeLib* wrapped_ = nullptr;
    TLIBATTR* attributes_ = nullptr;
};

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
    WrappedTypeLib typeLib;
    HRESULT hr = typeLib.Load();
    if (FAILED(hr))
        return hr;
    // The help folder is the library's path up to its last separator.
    std::u16string helpFolder = typeLib.Path();
    size_t slash = helpFolder.find_last_of(u"\\/");
    helpFolder = slash == std::u16string::npos ? std::u16string() : helpFolder.substr(0, slash);
    hr = typeLib.Wrap();
    if (FAILED(hr))
        return hr;
    return RegisterTypeLib(typeLib.Wrapped(), typeLib.Path(), helpFolder.c_str());
}

// Every path releases what it took; the result is S_OK, or E_FAIL when the wrapper or the
// library's attributes can't be had. The unregistration call's own result is not reported.
HRESULT UnregisterTypeLibWrapped() {
    WrappedTypeLib typeLib;
    HRESULT hr = typeLib.Load();
    if (FAILED(hr))
        return hr;
    if (FAILED(typeLib.Wrap()) || FAILED(typeLib.ReadAttributes()))
        return E_FAIL;
    if (HMODULE oleaut = LoadLibraryA("oleaut32.dll")) {
        auto unregister =
            ProcAs<UnRegisterTypeLibFunction>(GetProcAddress(oleaut, "UnRegisterTypeLib"));
        if (unregister) {
            const TLIBATTR& attributes = typeLib.Attributes();
            unregister(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                       attributes.lcid, attributes.syskind);
            typeLib.Wrapper()->Complete();
        }
        FreeLibrary(oleaut);
    }
    return S_OK;
}
