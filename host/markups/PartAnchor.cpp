// The stand-in part anchor's methods: each logs its call and keeps or hands out what it holds.
#include "host/markups/PartAnchor.h"

#include "host/TwoCall.h"

namespace host {

// Keeps an anchor's visibility, point, node path and instance bytes in one state_ that the setters
// fill and the getters read back. In the methods that call Enter, it comes before the arguments
// are checked, so a failure it returns takes precedence over E_POINTER and leaves the state
// unchanged.
HRESULT PartAnchor::SetVisibility(BOOL visible) {
    return Keep("SetVisibility", state_.visible, visible);
}

HRESULT PartAnchor::GetVisibility(BOOL* visible) {
    return AnswerValue(visible, state_.visible, "GetVisibility");
}

HRESULT PartAnchor::GetPoint(FLOAT* x, FLOAT* y, FLOAT* z) {
    if (auto failure = Enter("GetPoint")) {
        return *failure;
    }
    // All three pointers are checked before the first write, so a failed call never leaves a
    // partly filled point.
    if (x == nullptr || y == nullptr || z == nullptr) {
        return E_POINTER;
    }
    *x = state_.x;
    *y = state_.y;
    *z = state_.z;
    return S_OK;
}

HRESULT PartAnchor::SetPoint(FLOAT x, FLOAT y, FLOAT z) {
    if (auto failure = Enter("SetPoint", x, y, z)) {
        return *failure;
    }
    state_.x = x;
    state_.y = y;
    state_.z = z;
    return S_OK;
}

HRESULT PartAnchor::SetNodePath(ULONG size, const BYTE* path) {
    if (auto failure = Enter("SetNodePath", size)) {
        return *failure;
    }
    // A null path is accepted with size 0, which empties the stored path.
    if (path == nullptr && size != 0) {
        return E_POINTER;
    }
    state_.nodePath.assign(path, path + size);
    return S_OK;
}

HRESULT PartAnchor::GetNodePath(ULONG* size, BYTE* path) {
    if (auto failure = Enter("GetNodePath", path)) {
        return *failure;
    }
    return HandOutBytes(state_.nodePath, size, path);
}

HRESULT PartAnchor::SetBytes(ULONG size, const BYTE* bytes) {
    if (auto failure = Enter("SetBytes", size)) {
        return *failure;
    }
    if (bytes == nullptr && size != 0) {
        return E_POINTER;
    }
    // assign replaces the earlier bytes with a copy, so the caller may reuse its buffer after the
    // call.
    state_.instanceBytes.assign(bytes, bytes + size);
    return S_OK;
}

HRESULT PartAnchor::GetBytes(ULONG* size, BYTE* bytes) {
    if (auto failure = Enter("GetBytes", bytes)) {
        return *failure;
    }
    return HandOutBytes(state_.instanceBytes, size, bytes);
}

}  // namespace host
