// The AnnovexModuleManager class as registered and created by the module frame; its own interfaces
// join its interface map as they are built.
#pragma once

#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "module/Toolkit.h"

class AnnovexModuleManager : public IUnknown,
                             public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<AnnovexModuleManager, &CLSID_AnnovexModuleManager> {
public:
    BEGIN_COM_MAP(AnnovexModuleManager)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    // Each module manager is a user of the 3D toolkit library for its lifetime.
    AnnovexModuleManager() { AcquireToolkit(); }
    ~AnnovexModuleManager() override { ReleaseToolkit(); }

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().moduleManagerScript, doRegister);
    }
};
