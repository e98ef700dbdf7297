// CMemBuffer: the owning buffer in which session bytes, id lists and wide-text buffers travel
// between the module and its callers, for bytes, 16-bit words and 32-bit values.
//
// A buffer whose allocation fails (or whose size exceeds the one-allocation limit) holds no
// array: data null and count 0, so a caller that checks either sees the failure.
#pragma once

#include "platform/base/Types.h"
#include "platform/base/Visibility.h"

// Exported by the module for its three element types, as other modules link against it.
template <typename T>
class ANNOVEX_VISIBLE CMemBuffer {
public:
    // Allocates elementCount elements when it is above 0; their contents are unspecified.
    explicit CMemBuffer(ULONG elementCount);
    virtual ~CMemBuffer();

    CMemBuffer(const CMemBuffer&) = delete;
    CMemBuffer& operator=(const CMemBuffer&) = delete;

    // Frees the old array, then allocates elementCount elements when it is above 0.
    void Allocate(ULONG elementCount);
    // Frees the array, if there is one: data null, count 0.
    void Deallocate();

    T* data = nullptr;
    ULONG count = 0;
};

extern template class CMemBuffer<BYTE>;
extern template class CMemBuffer<WORD>;
extern template class CMemBuffer<ULONG>;
