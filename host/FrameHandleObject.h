// The stand-in frame-handle object: only its handle matters (it owns the module's menu page).
#pragma once

#include "host/HostObject.h"
#include "host/HostService.h"

namespace host {

class FrameHandleObject : public HostObject<IUnknown>, public HostService {
public:
    explicit FrameHandleObject(HostContext& context) : HostObject(context, "FrameHandle") {}
};

}  // namespace host
