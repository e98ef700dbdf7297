// Reading a list or byte block the host hands out in two calls (a first call with no buffer for
// the size or count, a second into a buffer of that size), the one way the module's classes do
// it: the host's size is checked against a limit before anything is allocated, and what comes
// back is cut to what was asked for.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/atl/ComPtr.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace module_common {

// call(ULONG* size, BYTE* bytes or null). A size above maxBytes gives E_OUTOFMEMORY; a size of 0
// gives an empty block without a second call.
template <class Call>
HRESULT ReadByteBlock(Call&& call, std::vector<BYTE>& bytes, ULONG maxBytes) {
    bytes.clear();
    ULONG size = 0;
    HRESULT result = call(&size, nullptr);
    if (FAILED(result)) {
        return result;
    }
    if (size == 0) {
        return result;
    }
    if (size > maxBytes) {
        return E_OUTOFMEMORY;
    }
    bytes.assign(size, 0);
    ULONG filled = size;
    result = call(&filled, bytes.data());
    if (FAILED(result)) {
        bytes.clear();
        return result;
    }
    bytes.resize(std::min(filled, size));
    return result;
}

// call(LONG* count, Interface** objects or null), the objects handed out referenced; they are
// taken into `objects` in their positions. A count above maxCount gives E_OUTOFMEMORY.
template <class Interface, class Call>
HRESULT ReadObjectList(Call&& call, std::vector<CComPtr<Interface>>& objects, LONG maxCount) {
    objects.clear();
    LONG count = 0;
    HRESULT result = call(&count, nullptr);
    if (FAILED(result) || count <= 0) {
        return result;
    }
    if (count > maxCount) {
        return E_OUTOFMEMORY;
    }
    std::vector<Interface*> received(static_cast<size_t>(count), nullptr);
    LONG filled = count;
    result = call(&filled, received.data());
    if (FAILED(result)) {
        return result;  // a failed call hands out nothing
    }
    // Positions are kept (a null entry stays null); entries past the count given back are let go.
    const size_t kept = static_cast<size_t>(std::clamp<LONG>(filled, 0, count));
    objects.resize(kept);
    for (size_t index = 0; index < received.size(); ++index) {
        if (index < kept) {
            objects[index].Attach(received[index]);
        } else if (received[index] != nullptr) {
            received[index]->Release();
        }
    }
    return result;
}

}  // namespace module_common
