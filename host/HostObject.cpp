// Reference counting of the stand-in host's objects.
#include "host/HostObject.h"

namespace host {

HostObjectBase::HostObjectBase(HostContext& context, std::string name)
    : context_(context), name_(std::move(name)) {
    context_.ledger.Register(this);
}

HostObjectBase::~HostObjectBase() {
    context_.ledger.Unregister(this);
}

ULONG HostObjectBase::CountRelease() {
    if (references_ == 0) {
        ++overReleases_;
        return 0;
    }
    return --references_;
}

}  // namespace host
