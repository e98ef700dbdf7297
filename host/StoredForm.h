// IPersistMemory's work for a stand-in host object that saves itself as one stored form (the
// markups, the part instances): the bytes handed to the caller's memory whole or not at all,
// their size, and a load that takes the bytes only when the decoder accepts all of them. Each
// object's methods log their call and hand the rest to these.
#pragma once

#include <cstring>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace host {

// Save: E_POINTER without memory, STG_E_MEDIUMFULL when the form does not fit in `size`.
inline HRESULT SaveStoredForm(const std::vector<BYTE>& form, void* memory, BOOL clearDirty,
                              ULONG size, bool& dirty) {
    if (memory == nullptr) {
        return E_POINTER;
    }
    if (form.size() > size) {
        return STG_E_MEDIUMFULL;
    }
    if (!form.empty()) {
        std::memcpy(memory, form.data(), form.size());
    }
    if (clearDirty) {
        dirty = false;
    }
    return S_OK;
}

inline HRESULT SizeOfStoredForm(const std::vector<BYTE>& form, ULONG* size) {
    if (size == nullptr) {
        return E_POINTER;
    }
    *size = static_cast<ULONG>(form.size());
    return S_OK;
}

// Load: decode(bytes, size) is true when it took the bytes; `refused` is the answer otherwise.
template <class Decode>
HRESULT LoadStoredForm(const void* memory, ULONG size, Decode&& decode, HRESULT refused,
                       bool& dirty) {
    if (memory == nullptr && size != 0) {
        return E_POINTER;
    }
    if (!decode(static_cast<const BYTE*>(memory), size)) {
        return refused;
    }
    dirty = false;
    return S_OK;
}

}  // namespace host
