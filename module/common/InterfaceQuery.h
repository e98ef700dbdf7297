// Asking an object of the host or of the module for one interface, telling a missing interface
// from a failed call: the one query helper of the module's classes.
#pragma once

#include "platform/base/HResult.h"
#include "platform/com/Unknown.h"

namespace module_common {

// The object asked for an interface: the query's failure is returned, and an object that
// answers S_OK with null (or no object at all) gives CO_E_NOT_SUPPORTED.
template <class Interface>
HRESULT QueryFor(IUnknown* object, Interface** out) {
    *out = nullptr;
    if (object == nullptr) {
        return CO_E_NOT_SUPPORTED;
    }
    HRESULT result = object->QueryInterface(IID_PPV_ARGS(out));
    if (FAILED(result)) {
        *out = nullptr;
        return result;
    }
    return *out == nullptr ? CO_E_NOT_SUPPORTED : S_OK;
}

}  // namespace module_common
