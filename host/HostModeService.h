// The stand-in host-mode service: the host's mode, the sinks advised with it by cookie, and the
// host's side of changing the mode.
#pragma once

#include <map>

#include "host/Held.h"
#include "host/HostObject.h"
#include "hostapi/host/HostModeService.h"

namespace host {

class HostModeService : public HostObject<IHostModeService> {
public:
    explicit HostModeService(HostContext& context, LONG mode = 0);

    LONG Mode() const { return mode_; }
    size_t SinkCount() const { return sinks_.size(); }
    // The host changes its mode and tells every advised sink; the first failure is returned.
    HRESULT ChangeMode(LONG mode);
    void DropSinks();

    // IHostModeService
    HRESULT Advise(IHostModeSink* sink, ULONG* cookie) override;
    HRESULT Unadvise(ULONG cookie) override;
    HRESULT GetMode(LONG* mode) override;

private:
    LONG mode_;
    ULONG nextCookie_ = 1;
    std::map<ULONG, Held<IHostModeSink>> sinks_;
};

}  // namespace host
