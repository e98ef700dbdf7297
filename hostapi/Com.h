// The COM base every host and module interface in hostapi/ stands on: the platform's IUnknown,
// its interface-id binding and BSTR.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
