// A markup's stored state as bytes.
#include "module/common/MarkupBytes.h"

#include <new>

#include "module/common/InterfaceQuery.h"
#include "platform/atl/ComPtr.h"
#include "platform/com/PersistMemory.h"

namespace module_common {

// Finds the markup's persistence interface, asks for its largest size and saves into a buffer of
// that size, stopping at the first failure. The result keeps that full length even if the markup
// writes less.
HRESULT SaveMarkupBytes(IUnknown* markup, std::vector<BYTE>& bytes) {
    bytes.clear();
    CComPtr<IPersistMemory> persist;
    HRESULT result = QueryFor(markup, &persist.p);
    if (FAILED(result)) {
        return result;
    }
    ULONG size = 0;
    if (FAILED(result = persist->GetSizeMax(&size))) {
        return result;
    }
    // Saving into a local buffer keeps a failed Save from leaving partial bytes with the caller.
    std::vector<BYTE> saved;
    try {
        saved.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(result = persist->Save(saved.data(), TRUE, size))) {
        return result;
    }
    bytes = std::move(saved);
    return S_OK;
}

}  // namespace module_common
