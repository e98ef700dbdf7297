// The stand-in host-mode service: the host's mode, the sinks advised with it by cookie, and the
// host's side of changing the mode.
#pragma once

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/HostService.h"
#include "hostapi/host/HostModeService.h"

namespace host {

class HostModeService : public HostObject<IHostModeService>, public HostService {
public:
    explicit HostModeService(HostContext& context, LONG mode = 0);

    // HostService
    void DropModuleObjects() override { DropSinks(); }

    LONG Mode() const { return mode_; }
    // The mode the host starts in; no sink hears of it.
    void SetMode(LONG mode) { mode_ = mode; }
    size_t SinkCount() const { return sinks_.Count(); }
    // The host changes its mode and tells every advised sink; the first failure is returned.
    HRESULT ChangeMode(LONG mode);
    void DropSinks();

    // IHostModeService
    HRESULT Advise(IHostModeSink* sink, ULONG* cookie) override;
    HRESULT Unadvise(ULONG cookie) override;
    HRESULT GetMode(LONG* mode) override;

private:
    LONG mode_;
    HeldList<IHostModeSink> sinks_;
};

}  // namespace host
