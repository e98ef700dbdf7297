// Small helpers the module manager's files share: the module-state switch every method starts
// with, interface queries that tell a missing interface from a failed call, and the module's
// own strings.
#pragma once

#include "hostapi/ZELString.h"
#include "platform/base/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/mfc/AppModule.h"

// Every host call into the module manager runs in the module's MFC module state, so that its
// resources come from the module (or its resource module).
#define MODULE_MANAGER_STATE() AFX_MANAGE_STATE(AfxGetStaticModuleState())

namespace module_manager {

// The object asked for an interface: the query's failure is returned, and an object that
// answers S_OK with null gives CO_E_NOT_SUPPORTED.
template <class Interface>
HRESULT QueryFor(IUnknown* object, Interface** out) {
    *out = nullptr;
    if (object == nullptr) {
        return CO_E_NOT_SUPPORTED;
    }
    HRESULT result = object->QueryInterface(UuidOf<Interface>(), reinterpret_cast<void**>(out));
    if (FAILED(result)) {
        *out = nullptr;
        return result;
    }
    return *out == nullptr ? CO_E_NOT_SUPPORTED : S_OK;
}

// A string of the module's string table (empty when it has none of that id).
CZELString LoadModuleString(UINT id);

}  // namespace module_manager
