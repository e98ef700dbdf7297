// Names of the interface ids and service class ids the stand-in host knows, for its call record.
#pragma once

#include "platform/base/Guid.h"

namespace host {

// The name ("IFrameMenus", "CLSID_LayerService"), or null for an id the host does not know.
const char* KnownGuidName(const GUID& guid);

}  // namespace host
