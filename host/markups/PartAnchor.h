// A stand-in host part anchor: one anchor of an anchored text or callout, made by the module
// through the part anchor class and handed to the markup's IPartAnchors. It keeps the node path
// it is anchored to, whether it is shown, its model point and, through IByteBlob, the bytes of
// the part instance it was made on. Owned by the class object that made it, never freed by
// Release.
#pragma once

#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/MarkupObjects.h"

namespace host {

struct PartAnchorState {
    std::vector<BYTE> nodePath;
    std::vector<BYTE> instanceBytes;
    BOOL visible = TRUE;
    float x = 0, y = 0, z = 0;
};

class PartAnchor : public HostObject<IPartAnchor, IByteBlob> {
public:
    PartAnchor(HostContext& context, std::string name) : HostObject(context, std::move(name)) {}

    PartAnchorState& State() { return state_; }
    const PartAnchorState& State() const { return state_; }

    // IPartAnchor
    HRESULT SetVisibility(BOOL visible) override;
    HRESULT GetVisibility(BOOL* visible) override;
    HRESULT GetPoint(FLOAT* x, FLOAT* y, FLOAT* z) override;
    HRESULT SetPoint(FLOAT x, FLOAT y, FLOAT z) override;
    HRESULT SetNodePath(ULONG size, const BYTE* path) override;
    HRESULT GetNodePath(ULONG* size, BYTE* path) override;
    HOST_UNMODELLED(AnchorReserved5)
    HOST_UNMODELLED(AnchorReserved7)
    HOST_UNMODELLED(AnchorReserved8)
    HOST_UNMODELLED(AnchorReserved10)
    HOST_UNMODELLED(AnchorReserved11)
    HOST_UNMODELLED(AnchorReserved12)
    HOST_UNMODELLED(AnchorReserved13)
    HOST_UNMODELLED(AnchorReserved14)
    HOST_UNMODELLED(AnchorReserved15)
    HOST_UNMODELLED(AnchorReserved16)
    // IByteBlob
    HRESULT SetBytes(ULONG size, const BYTE* bytes) override;
    HRESULT GetBytes(ULONG* size, BYTE* bytes) override;

private:
    PartAnchorState state_;
};

}  // namespace host
