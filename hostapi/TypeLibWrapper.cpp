// CTypeLibWrapper: forwarding to the bound library; E_UNEXPECTED before binding.
#include "hostapi/TypeLibWrapper.h"

// Stands in front of another type library and forwards calls to it. Bind must come first: until
// then the forwarded methods fail, or do nothing where they cannot return an error. The wrapper
// owns one reference to the bound library, taken in Bind and given back on rebinding or
// destruction.
CTypeLibWrapper::~CTypeLibWrapper() {
    ReleaseInner();
}

HRESULT CTypeLibWrapper::Bind(ITypeLib* library, HINSTANCE module) {
    if (!library)
        return E_INVALIDARG;
    // Taken before the old reference is dropped, so binding the same library again cannot destroy
    // it in between.
    library->AddRef();
    ReleaseInner();
    inner_ = library;
    module_ = module;
    // A new binding starts uncompleted, even if Complete was called for the earlier one.
    completed_ = false;
    return S_OK;
}

void CTypeLibWrapper::ReleaseInner() {
    if (inner_) {
        inner_->Release();
        // Cleared so that a second call does nothing and the forwarding methods see an unbound
        // wrapper.
        inner_ = nullptr;
    }
}

UINT CTypeLibWrapper::GetTypeInfoCount() {
    // There is no HRESULT to return here, so an unbound wrapper reports an empty library.
    return inner_ ? inner_->GetTypeInfoCount() : 0;
}

STDMETHODIMP CTypeLibWrapper::GetTypeInfo(UINT index, ITypeInfo** info) {
    return inner_ ? inner_->GetTypeInfo(index, info) : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::GetTypeInfoType(UINT index, TYPEKIND* kind) {
    return inner_ ? inner_->GetTypeInfoType(index, kind) : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) {
    return inner_ ? inner_->GetTypeInfoOfGuid(guid, info) : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::GetLibAttr(TLIBATTR** attributes) {
    if (!inner_) {
        if (attributes)
            *attributes = nullptr;
        return E_UNEXPECTED;
    }
    return inner_->GetLibAttr(attributes);
}

STDMETHODIMP CTypeLibWrapper::GetTypeComp(ITypeComp** comp) {
    return inner_ ? inner_->GetTypeComp(comp) : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::GetDocumentation(INT index, BSTR* name, BSTR* docString,
                                               DWORD* helpContext, BSTR* helpFile) {
    return inner_ ? inner_->GetDocumentation(index, name, docString, helpContext, helpFile)
                  : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::IsName(LPOLESTR name, ULONG hash, BOOL* found) {
    return inner_ ? inner_->IsName(name, hash, found) : E_UNEXPECTED;
}

STDMETHODIMP CTypeLibWrapper::FindName(LPOLESTR name, ULONG hash, ITypeInfo** infos, MEMBERID* ids,
                                       USHORT* found) {
    return inner_ ? inner_->FindName(name, hash, infos, ids, found) : E_UNEXPECTED;
}

void CTypeLibWrapper::ReleaseTLibAttr(TLIBATTR* attributes) {
    // The attributes must go back to the library that made them, so release them before binding to
    // another.
    if (inner_)
        inner_->ReleaseTLibAttr(attributes);
}

STDMETHODIMP CTypeLibWrapper::GetDescription(const typelib::Description** description) {
    if (!description)
        return E_POINTER;
    *description = nullptr;
    if (!inner_)
        return E_UNEXPECTED;
    ITypeLibDescriptionSource* source = nullptr;
    // The description is an interface of its own, which the bound library may lack; the query's
    // error is then returned and *description stays null.
    HRESULT hr =
        inner_->QueryInterface(IID_ITypeLibDescriptionSource, reinterpret_cast<void**>(&source));
    if (FAILED(hr))
        return hr;
    hr = source->GetDescription(description);
    source->Release();
    return hr;
}
