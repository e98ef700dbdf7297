// The SymbolManager class as registered and created by the module frame; its own interfaces join
// its interface map as they are built.
#pragma once

#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"

class SymbolManager : public IUnknown,
                      public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<SymbolManager, &CLSID_SymbolManager> {
public:
    BEGIN_COM_MAP(SymbolManager)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().symbolManagerScript, doRegister);
    }
};
