// The module's count of live COM objects and server locks. Every CComObject takes one lock for
// its lifetime; the module object's Lock and Unlock and DllCanUnloadNow go through these calls,
// so the count is one number for the whole module.
#pragma once

#include "platform/base/Types.h"

// Each returns the count after the change.
LONG AtlModuleLock();
LONG AtlModuleUnlock();
LONG AtlModuleLockCount();
