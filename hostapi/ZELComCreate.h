// ZELComCreate's object creation: ZELCoCreateInstance creates objects as CoCreateInstance
// does. The class bookkeeping of the same library is in ZELClassRegistry.h.
#pragma once

#include "hostapi/ZELClassRegistry.h"
#include "platform/com/Activation.h"

HRESULT ZELCoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                            void** object);
