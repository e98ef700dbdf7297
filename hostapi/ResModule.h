// PanoEIL's GetResModuleFileName, which the earlier edition asks for its resource module:
// the module's own file name with its extension replaced by "_res.dll", in the same folder.
#pragma once

#include "platform/loader/Module.h"

// Copies the name (terminated) and returns its length; 0 when the module has no file name
// or the name does not fit `size` characters.
DWORD GetResModuleFileName(HINSTANCE module, LPSTR buffer, DWORD size);
