// ZELComCreate's class bookkeeping: the class-id mapping that ZELGetReferenceGUID answers
// from, kept in the registry as HKEY_CLASSES_ROOT\ZELReferenceGUID\{requested} with the id
// to use as default value; and the record ZELRegisterClass keeps for a class of a module,
// which lives in the process only, so registration writes nothing beyond the scripts and
// the type library.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"
#include "platform/loader/Module.h"

// S_OK and the mapped id when a mapping for `requested` is registered; REGDB_E_CLASSNOTREG
// (and `mapped` untouched) when none is; E_POINTER for a null out pointer.
HRESULT ZELGetReferenceGUID(REFCLSID requested, CLSID* mapped);
HRESULT ZELRegisterClass(REFCLSID clsid, HINSTANCE module);
HRESULT ZELUnregisterClass(REFCLSID clsid, HINSTANCE module);

// For installers and tests: records that `requested` is to be created as `mapped`.
HRESULT ZELSetReferenceGUID(REFCLSID requested, REFCLSID mapped);
// The module a class was registered for in this process; null when none.
HINSTANCE ZELRegisteredClassModule(REFCLSID clsid);
