// The stand-in host's two-call hand-outs: a byte block (node paths, stored bytes) or a text,
// where a call with no buffer asks for the size and a second call fills a buffer of that size.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace host {

// A byte block: a buffer smaller than the block gives E_INVALIDARG with the size needed.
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

// A text: the length comes back without the terminator; with a buffer, *length is its room in
// characters, terminator included, and a room not above the length gives E_INVALIDARG (the
// length left as it was).
template <class Char>
HRESULT HandOutText(const std::basic_string<Char>& text, ULONG* length, Char* buffer) {
    if (length == nullptr) {
        return E_POINTER;
    }
    const auto size = static_cast<ULONG>(text.size());
    if (buffer != nullptr) {
        if (*length <= size) {
            return E_INVALIDARG;
        }
        std::copy(text.begin(), text.end(), buffer);
        buffer[size] = 0;
    }
    *length = size;
    return S_OK;
}

}  // namespace host
