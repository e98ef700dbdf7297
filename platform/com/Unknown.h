// The COM base interfaces the module implements and calls, IUnknown and IClassFactory, with the
// Windows slot order and their well-known ids, and the method-declaration macros of COM headers.
#pragma once

#include <type_traits>

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"
#include "platform/com/InterfaceId.h"

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE

// Slots 0 to 2 of every interface. An object is freed through Release, never through delete on
// an interface pointer, so the destructor is not part of the interface.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
DECLARE_INTERFACE_ID(IUnknown, "00000000-0000-0000-C000-000000000046");

using LPUNKNOWN = IUnknown*;

// The id and out-pointer a query takes, from the address of an interface pointer:
// QueryInterface(IID_PPV_ARGS(&frame)) asks for the id bound to frame's interface type.
template <class Interface>
void** IID_PPV_ARGS_Helper(Interface** pointer) {
    return reinterpret_cast<void**>(pointer);
}
#define IID_PPV_ARGS(pointer)                                                       \
    UuidOf<std::remove_pointer_t<std::remove_reference_t<decltype(*(pointer))>>>(), \
        IID_PPV_ARGS_Helper(pointer)

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                                     void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
DECLARE_INTERFACE_ID(IClassFactory, "00000001-0000-0000-C000-000000000046");
