// One recorded undo step: what it keeps of its markup when it is recorded, and its undo and redo
// through the view's undo bridge (deleting or re-creating the markup) or by loading a stored
// state into the markup (a change).
#include "markup/UndoRedoObj.h"

#include "hostapi/host/MarkupObjects.h"
#include "markup/MarkupEditAllowed.h"
#include "markup/UndoStepList.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/MarkupBytes.h"
#include "module/common/ModuleState.h"
#include "platform/com/PersistMemory.h"

using module_common::QueryFor;
using module_common::SaveMarkupBytes;

void UndoRedoObj::FinalRelease() {
    LeaveBridge();
    markup_.Release();
}

void UndoRedoObj::LeaveBridge() {
    CComPtr<IAnnovexUndoRedo> bridge = bridge_;
    bridge_.Release();
    CComPtr<IUndoStepList> steps;
    if (bridge && SUCCEEDED(QueryFor(bridge.p, &steps.p))) {
        steps->StepGone(this);
    }
}

bool UndoRedoObj::BridgeBound() {
    CComPtr<IUndoStepList> steps;
    return bridge_ && SUCCEEDED(QueryFor(bridge_.p, &steps.p)) && steps->IsBound() == S_OK;
}

HRESULT UndoRedoObj::BindManager(IAnnovexUndoRedo* bridge) {
    ANNOVEX_MODULE_STATE();
    if (bridge != bridge_) {
        LeaveBridge();
        bridge_ = bridge;
    }
    return S_OK;
}

HRESULT UndoRedoObj::BindType(AnnovexUndoRedoType type) {
    ANNOVEX_MODULE_STATE();
    type_ = type;
    return S_OK;
}

HRESULT UndoRedoObj::BindAnnotation(IAnnotationObject3D* markup, BYTE* bytes, ULONG length,
                                    ULONG layerId) {
    ANNOVEX_MODULE_STATE();
    if (markup == nullptr || (bytes == nullptr && length != 0)) {
        return E_POINTER;
    }
    markup_ = markup;
    layerId_ = layerId;
    CComPtr<IPersistMemory> persist;
    HRESULT result = QueryFor(markup, &persist.p);
    if (FAILED(result) || FAILED(result = persist->GetClassID(&classId_))) {
        return result;
    }
    switch (type_) {
        case ID_ANNOVEX_UNDOREDO_CREATE:
            // A creation needs only the state it was created with.
            AnnotationChange(markup);
            return S_OK;
        case ID_ANNOVEX_UNDOREDO_DELETE:
            return SaveMarkupBytes(markup, before_);
        case ID_ANNOVEX_UNDOREDO_CHANGE:
        default:
            before_.assign(bytes, bytes + length);
            return AnnotationChange(markup);
    }
}

HRESULT UndoRedoObj::AnnotationChange(IAnnotationObject3D* markup) {
    ANNOVEX_MODULE_STATE();
    return SaveMarkupBytes(markup, after_);
}

HRESULT UndoRedoObj::ReplaceAnnotation(IAnnotationObject3D* oldMarkup,
                                       IAnnotationObject3D* newMarkup) {
    ANNOVEX_MODULE_STATE();
    if (valid_ == 0 && markup_ == oldMarkup && newMarkup != nullptr) {
        markup_ = newMarkup;
        valid_ = 1;
    }
    return S_OK;
}

HRESULT UndoRedoObj::InValidate(IAnnotationObject3D* markup, LONG valid) {
    ANNOVEX_MODULE_STATE();
    if (markup_ == markup) {
        valid_ = valid;
    }
    return S_OK;
}

HRESULT UndoRedoObj::LoadState(const std::vector<BYTE>& state) {
    LONG allowed = 1;
    HRESULT result = MarkupEditAllowed(markup_, allowed);
    if (FAILED(result) || allowed == 0) {
        return result;
    }
    CComPtr<IPersistMemory> persist;
    if (FAILED(result = QueryFor(markup_.p, &persist.p))) {
        return result;
    }
    persist->Load(const_cast<BYTE*>(state.data()), static_cast<ULONG>(state.size()));
    return S_OK;
}

HRESULT UndoRedoObj::Replay(bool redo) {
    // A step whose view or bridge has gone does nothing.
    if (!markup_ || !BridgeBound()) {
        return E_FAIL;
    }
    // The operations that re-create the markup run only once it was deleted (the step is then
    // not valid); the others only while it exists.
    const bool recreates = (type_ == ID_ANNOVEX_UNDOREDO_DELETE && !redo) ||
                           (type_ == ID_ANNOVEX_UNDOREDO_CREATE && redo);
    if (recreates == (valid_ != 0)) {
        return S_OK;
    }
    // Local references: the bridge's calls may replace or release what the step holds.
    CComPtr<IAnnovexUndoRedo> bridge = bridge_;
    CComPtr<IAnnotationObject3D> markup = markup_;
    HRESULT result = S_OK;
    if (type_ == ID_ANNOVEX_UNDOREDO_CHANGE) {
        result = LoadState(redo ? after_ : before_);
    } else if (recreates) {
        std::vector<BYTE>& state = type_ == ID_ANNOVEX_UNDOREDO_DELETE ? before_ : after_;
        result = bridge->AddMarkup(classId_, static_cast<ULONG>(state.size()), state.data(), markup,
                                   layerId_);
    } else {
        return bridge->DeleteMarkup(markup);
    }
    if (FAILED(result)) {
        return result;
    }
    return bridge->ForceRedraw();
}

HRESULT UndoRedoObj::Undo() {
    ANNOVEX_MODULE_STATE();
    return Replay(false);
}

HRESULT UndoRedoObj::Redo() {
    ANNOVEX_MODULE_STATE();
    return Replay(true);
}

HRESULT UndoRedoObj::Name(BSTR* name) {
    ANNOVEX_MODULE_STATE();
    return name == nullptr ? E_POINTER : S_OK;
}
