// The module-state switch every entry from the host starts with: the call runs in the module's
// MFC module state, so that its resources come from the module (or its resource module).
#pragma once

#include "platform/mfc/AppModule.h"

#define ANNOVEX_MODULE_STATE() AFX_MANAGE_STATE(AfxGetStaticModuleState())
