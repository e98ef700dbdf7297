// ZELComCreate's CTypeLibWrapper: an ITypeLib that passes every call to the module's own
// type library once bound to it. Its completion method, called after unregistration, only
// records that the work is done: attributes handed out before it must still go back to the
// library that made them, so the bound library is held until the wrapper goes. The wrapper
// changes nothing in the library it wraps.
#pragma once

#include "platform/atl/ComObject.h"
#include "platform/typelib/TypeLib.h"

class CTypeLibWrapper : public ITypeLib,
                        public ITypeLibDescriptionSource,
                        public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(CTypeLibWrapper)
    COM_INTERFACE_ENTRY(ITypeLib)
    COM_INTERFACE_ENTRY(ITypeLibDescriptionSource)
    END_COM_MAP()

    CTypeLibWrapper() = default;
    ~CTypeLibWrapper() override;

    // Holds a reference to `library` until the wrapper is destroyed or bound again.
    HRESULT Bind(ITypeLib* library, HINSTANCE module);
    void Complete() { completed_ = true; }
    bool Completed() const { return completed_; }
    HINSTANCE BoundModule() const { return module_; }

    UINT STDMETHODCALLTYPE GetTypeInfoCount() override;
    STDMETHOD(GetTypeInfo)(UINT index, ITypeInfo** info) override;
    STDMETHOD(GetTypeInfoType)(UINT index, TYPEKIND* kind) override;
    STDMETHOD(GetTypeInfoOfGuid)(REFGUID guid, ITypeInfo** info) override;
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) override;
    STDMETHOD(GetTypeComp)(ITypeComp** comp) override;
    STDMETHOD(GetDocumentation)
    (INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override;
    STDMETHOD(IsName)(LPOLESTR name, ULONG hash, BOOL* found) override;
    STDMETHOD(FindName)
    (LPOLESTR name, ULONG hash, ITypeInfo** infos, MEMBERID* ids, USHORT* found) override;
    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) override;
    STDMETHOD(GetDescription)(const typelib::Description** description) override;

private:
    void ReleaseInner();

    ITypeLib* inner_ = nullptr;
    HINSTANCE module_ = nullptr;
    bool completed_ = false;
};
