// The module's own strings, from its string table (or its resource module's), as they stand or
// with their inserts filled.
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/Types.h"

namespace module_common {

// A string of the module's string table; empty when it has none of that id.
CZELString LoadModuleString(UINT id);

// A string of the module's string table with its FormatMessage inserts ("%1!d!", "%1!s!")
// filled from the arguments, in insert-number order; empty when it has none of that id or the
// text's inserts are malformed. Texts from outside go in as "%1!s!" arguments only.
CZELString FormatModuleString(UINT id, ...);

}  // namespace module_common
