// The module's own strings, from its string table (or its resource module's).
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/Types.h"

namespace module_common {

// A string of the module's string table; empty when it has none of that id.
CZELString LoadModuleString(UINT id);

}  // namespace module_common
