// The call record of the stand-in host's objects and their reference counting.
#include "host/HostObject.h"

namespace host {

std::optional<HRESULT> RecordCall(HostContext& context, std::string line) {
    // The plan is asked with the bare call text, before the failure's name is appended, so a
    // planned line must not include the " -> " part.
    std::optional<HRESULT> failure = context.faults.Take(line);
    if (failure) {
        line += " -> " + HResultName(*failure);
    }
    context.log.Record(std::move(line));
    return failure;
}

HostObjectBase::HostObjectBase(HostContext& context, std::string name)
    : context_(context), name_(std::move(name)) {
    context_.ledger.Register(this);
}

HostObjectBase::~HostObjectBase() {
    context_.ledger.Unregister(this);
}

ULONG HostObjectBase::CountRelease() {
    // The count is unsigned, so decrementing it at zero would wrap round to a huge value.
    if (references_ == 0) {
        ++overReleases_;
        return 0;
    }
    return --references_;
}

}  // namespace host
