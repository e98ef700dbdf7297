// The part of the OLE type-library API the module calls: ITypeLib over the description in a
// module's TYPELIB resource, LoadTypeLib, RegisterTypeLib and UnRegisterTypeLib (which write
// and remove the standard keys), and ATL's loader and registration helpers by module.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/loader/Module.h"
#include "platform/typelib/TypeLibDescription.h"

using LCID = DWORD;
using MEMBERID = LONG;

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };
enum TYPEKIND { TKIND_ENUM = 0, TKIND_INTERFACE = 3, TKIND_DISPATCH = 4, TKIND_COCLASS = 5 };

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

struct ITypeInfo;
struct ITypeComp;

// Slot order as on Windows; the type-information slots answer E_NOTIMPL here, since the
// module uses the library only to register it.
struct ITypeLib : IUnknown {
    virtual UINT STDMETHODCALLTYPE GetTypeInfoCount() = 0;
    STDMETHOD(GetTypeInfo)(UINT index, ITypeInfo** info) = 0;
    STDMETHOD(GetTypeInfoType)(UINT index, TYPEKIND* kind) = 0;
    STDMETHOD(GetTypeInfoOfGuid)(REFGUID guid, ITypeInfo** info) = 0;
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) = 0;
    STDMETHOD(GetTypeComp)(ITypeComp** comp) = 0;
    STDMETHOD(GetDocumentation)
    (INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
    STDMETHOD(IsName)(LPOLESTR name, ULONG hash, BOOL* found) = 0;
    STDMETHOD(FindName)
    (LPOLESTR name, ULONG hash, ITypeInfo** infos, MEMBERID* ids, USHORT* found) = 0;
    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) = 0;

protected:
    ~ITypeLib() = default;
};
DECLARE_INTERFACE_ID(ITypeLib, "00020402-0000-0000-C000-000000000046");

// How RegisterTypeLib reads what a library declares, through any wrapper that passes it on.
struct ITypeLibDescriptionSource : IUnknown {
    STDMETHOD(GetDescription)(const typelib::Description** description) = 0;

protected:
    ~ITypeLibDescriptionSource() = default;
};
DECLARE_INTERFACE_ID(ITypeLibDescriptionSource, "58C534CE-4F78-47F7-ADB7-90C92F5C222C");

// `file` names a module or a resource file, optionally followed by "\N" for TYPELIB N.
HRESULT LoadTypeLib(LPCOLESTR file, ITypeLib** library);
HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR fullPath, LPCOLESTR helpFolder);
HRESULT UnRegisterTypeLib(REFGUID libraryId, WORD majorVersion, WORD minorVersion, LCID locale,
                          SYSKIND kind);

// The type library of a loaded module (TYPELIB 1, or the "\N" of `index`) and the path
// it is registered under: the module's file name, with the index when one is given.
HRESULT AtlLoadTypeLib(HINSTANCE module, LPCOLESTR index, BSTR* path, ITypeLib** library);
HRESULT AtlRegisterTypeLib(HINSTANCE module, LPCOLESTR index);
HRESULT AtlUnRegisterTypeLib(HINSTANCE module, LPCOLESTR index);
