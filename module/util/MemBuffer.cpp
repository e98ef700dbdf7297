// The three exported instances of the owning buffer: bytes, 16-bit words and 32-bit values.
#include "module/util/MemBuffer.h"

#include <new>

#include "module/util/AllocationLimits.h"

// Keeps at most one array at a time: the constructor and destructor go through Allocate and
// Deallocate, which here set data and count together.
template <typename T>
CMemBuffer<T>::CMemBuffer(ULONG elementCount) {
    Allocate(elementCount);
}

template <typename T>
CMemBuffer<T>::~CMemBuffer() {
    Deallocate();
}

template <typename T>
void CMemBuffer<T>::Allocate(ULONG elementCount) {
    // The old array goes first, so a request for 0 elements, or one that fails, leaves the buffer
    // empty instead of holding its former contents.
    Deallocate();
    if (elementCount == 0)
        return;
    if (annovex::util::CheckedAllocationBytes(elementCount, sizeof(T)) == 0)
        return;
    data = new (std::nothrow) T[elementCount];
    if (data != nullptr)
        count = elementCount;
}

template <typename T>
void CMemBuffer<T>::Deallocate() {
    if (data != nullptr) {
        delete[] data;
        data = nullptr;
        count = 0;
    }
}

template class CMemBuffer<BYTE>;
template class CMemBuffer<WORD>;
template class CMemBuffer<ULONG>;
