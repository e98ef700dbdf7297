// IdMapKit's class-id mapping, which the earlier edition applies to every stored markup's class
// id before it creates the markup: a "static" id recorded in old data maps to the "rolled" id of
// the class that now stands for it. Ids without a mapping map to themselves.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"

// S_OK with *rolled set (to staticId itself when unmapped); E_POINTER for a null output.
HRESULT GUIDMapStaticToRolled(REFGUID staticId, GUID* rolled);
// Adds or replaces a mapping for this process (an installation's table; tests).
void GUIDMapAddRolled(REFGUID staticId, REFGUID rolled);
void GUIDMapClear();
