// An undo bridge as the markup manager meets it: it records the events the manager sends it
// (creation 999, deletion 2) in the host's call log, each markup by its host name.
#pragma once

#include "host/HostObject.h"
#include "host/markups/MarkupStore.h"
#include "hostapi/module/UndoBridge.h"

namespace markup_testing {

class UndoBridgeDouble : public host::HostObject<IAnnovexUndoRedo, IAnnotationEventSink> {
public:
    explicit UndoBridgeDouble(host::HostContext& context) : HostObject(context, "UndoBridge") {}
    HRESULT BindData(ULONG, IAnnotationManager3D*, IUndoRedoManager*, IAnnovexModuleManager*,
                     IAnnovexManager*) override {
        return Unmodelled("BindData");
    }
    HRESULT ForceRedraw() override { return Unmodelled("ForceRedraw"); }
    HRESULT DeleteMarkup(IAnnotationObject3D*) override { return Unmodelled("DeleteMarkup"); }
    HRESULT AddMarkup(GUID, ULONG, BYTE*, IAnnotationObject3D*, ULONG) override {
        return Unmodelled("AddMarkup");
    }
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override {
        const host::HostMarkup* markup = store->Find(object);
        if (auto failure = Enter("OnAnnotationEvent", code,
                                 host::CallName{markup ? markup->Name() : "?"}, data)) {
            return *failure;
        }
        *handled = 0;
        return S_OK;
    }
    host::MarkupStore* store = nullptr;
};

}  // namespace markup_testing
