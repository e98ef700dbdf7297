// The AnnovexPart class as registered and created by the module frame; its own interfaces join its
// interface map as they are built.
#pragma once

#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"

class AnnovexPart : public IUnknown,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<AnnovexPart, &CLSID_AnnovexPart> {
public:
    BEGIN_COM_MAP(AnnovexPart)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().partScript, doRegister);
    }
};
