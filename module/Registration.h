// Registration of the module's classes and type library, with ZELComCreate's class
// bookkeeping around it and the type library registered through CTypeLibWrapper.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"

HRESULT RegisterServerWithMapping(BOOL registerTypeLib, const CLSID* clsid = nullptr);
HRESULT UnregisterServerWithMapping(BOOL unregisterTypeLib, const CLSID* clsid = nullptr);
HRESULT RegisterTypeLibWrapped();
HRESULT UnregisterTypeLibWrapped();
