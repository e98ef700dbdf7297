// The object map of the module's classes, in registration order, for the edition built.
#pragma once

#include "platform/atl/ComModule.h"

_ATL_OBJMAP_ENTRY* ModuleObjectMap();
