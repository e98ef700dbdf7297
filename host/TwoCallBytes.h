// The host's two-call hand-out of a byte block (node paths, stored bytes): a null buffer asks
// for the size; a buffer smaller than the block gives E_INVALIDARG with the size needed.
#pragma once

#include <cstring>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace host {

inline HRESULT HandOutBytes(const std::vector<BYTE>& block, ULONG* size, BYTE* bytes) {
    if (size == nullptr) {
        return E_POINTER;
    }
    const ULONG room = *size;
    *size = static_cast<ULONG>(block.size());
    if (bytes == nullptr) {
        return S_OK;
    }
    if (room < block.size()) {
        return E_INVALIDARG;
    }
    if (!block.empty()) {
        std::memcpy(bytes, block.data(), block.size());
    }
    return S_OK;
}

}  // namespace host
