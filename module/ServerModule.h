// The module object: ATL's module with the product name that every registry script of one
// load of the module puts its classes under.
#pragma once

#include "module/ProductName.h"
#include "platform/atl/ComModule.h"

class CServerModule : public CComModule {
public:
    // Runs REGISTRY resource `resourceId` with the replacement PRODUCT = the product name
    // (read on the first run of this load, then kept); the registrar adds MODULE itself.
    // The third argument, a caller's replacement map, is accepted and ignored.
    HRESULT ApplyRegistryScript(UINT resourceId, BOOL doRegister,
                                _ATL_REGMAP_ENTRY* callerMap = nullptr);

    // The product name of this load: read at the first call (ZEL_DEVELOPER_ENV, else the first
    // line of DLLPROD.TXT beside the module, else "CLSID"), then kept; activation in the module
    // looks for classes under it too, so the module creates its own classes however registered.
    const char* ReadProductName();
    const char* ProductName() const { return m_szProductName; }
    BOOL ProductNameRead() const { return m_bProductNameRead; }

private:
    char m_szProductName[kMaxProductName + 1] = {};
    BOOL m_bProductNameRead = FALSE;
};

extern CServerModule _Module;
