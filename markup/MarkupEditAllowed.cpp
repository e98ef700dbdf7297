// Whether the undo history may change a markup.
#include "markup/MarkupEditAllowed.h"

#include "hostapi/host/MarkupObjects.h"
#include "module/common/InterfaceQuery.h"
#include "platform/atl/ComPtr.h"

using module_common::QueryFor;

// An attributes failure ends the call early with allowed already set to 1, so callers must check
// the result first.
HRESULT MarkupEditAllowed(IAnnotationObject3D* markup, LONG& allowed) {
    allowed = 1;
    CComPtr<IAnnotationAttributes> attributes;
    HRESULT result = QueryFor(markup, &attributes.p);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnotationState> state;
    // Failure here leaves result successful, so a markup without IAnnotationState stays editable.
    if (SUCCEEDED(markup->QueryInterface(IID_PPV_ARGS(&state.p))) && state) {
        result = state->GetEditAllowed(&allowed);
    }
    return result;
}
