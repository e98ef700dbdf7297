// What the stand-in host tells each of its running services as views come and go and as it
// lets go of the module's objects; a service overrides what concerns it.
#pragma once

#include "platform/base/Types.h"

namespace host {

class HostService {
public:
    // A view opened: the service makes what it keeps per view.
    virtual void ViewOpened(ULONG /*viewHandle*/) {}
    // A view closed: the service drops what it held of the module for that view.
    virtual void ViewClosed(ULONG /*viewHandle*/) {}
    // The host lets go of every module object the service holds, for every view.
    virtual void DropModuleObjects() {}

protected:
    ~HostService() = default;
};

}  // namespace host
