// The undo bridge of a view: binding, the annotation events it turns into steps, and the
// deletions and re-creations the steps ask of it. Its own notifications are withdrawn from the
// view's annotation group while it deletes or re-creates a markup, and a re-created markup is
// attached without a creation event, so an undo records no new step.
#include "markup/AnnovexUndoRedo.h"

#include <algorithm>

#include "hostapi/ZELComCreate.h"
#include "hostapi/module/MarkupPermissions.h"
#include "markup/MarkupEditAllowed.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/MarkupBytes.h"
#include "module/common/ModuleState.h"

using module_common::QueryFor;
using module_common::SaveMarkupBytes;
namespace event = hostapi::annotation_event;

void AnnovexUndoRedo::FinalRelease() {
    Unbind();
    undoManager_.Release();
}

// Binding

HRESULT AnnovexUndoRedo::BindData(ULONG viewHandle, IAnnotationManager3D* annotationManager,
                                  IUndoRedoManager* undoManager, IAnnovexModuleManager*,
                                  IAnnovexManager* manager) {
    ANNOVEX_MODULE_STATE();
    // A bound bridge is unbound first, so that it is advised on one group only, once.
    Unbind();
    if (viewHandle == 0) {
        return S_OK;
    }
    if (annotationManager == nullptr || undoManager == nullptr || manager == nullptr) {
        return E_POINTER;
    }
    viewHandle_ = viewHandle;
    annotationManager_ = annotationManager;
    undoManager_ = undoManager;
    manager_ = manager;
    return AdviseAnnotationGroup(true);
}

void AnnovexUndoRedo::Unbind() {
    // An unbound bridge hears nothing: its advises are withdrawn, failures or not.
    AdviseAnnotationGroup(false);
    std::vector<CComPtr<IAnnotationEventSource>> advised = std::move(advisedMarkups_);
    advisedMarkups_.clear();
    for (const CComPtr<IAnnotationEventSource>& source : advised) {
        source->Unadvise(this);
    }
    snapshots_.clear();
    manager_.Release();
    annotationManager_.Release();
    undoManager_.Release();
    viewHandle_ = 0;
}

HRESULT AnnovexUndoRedo::IsBound() {
    return manager_ ? S_OK : S_FALSE;
}

HRESULT AnnovexUndoRedo::AdviseAnnotationGroup(bool advise) {
    if (advise == groupAdvised_) {
        return S_OK;
    }
    if (!annotationManager_) {
        // Nothing to withdraw from once the annotation manager is gone.
        groupAdvised_ = false;
        return advise ? E_FAIL : S_OK;
    }
    CComPtr<IAnnotationGroup3D> group;
    HRESULT result = annotationManager_->GetAnnotationGroup3D(&group.p);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnotationEventSource> source;
    if (FAILED(result = QueryFor(group.p, &source.p))) {
        return result;
    }
    result = advise ? source->Advise(this) : source->Unadvise(this);
    if (SUCCEEDED(result) || !advise) {
        groupAdvised_ = advise;
    }
    return result;
}

HRESULT AnnovexUndoRedo::AdviseMarkup(IAnnotationObject3D* markup) {
    CComPtr<IAnnotationEventSource> source;
    HRESULT result = QueryFor(markup, &source.p);
    if (FAILED(result)) {
        return result;
    }
    if (std::find(advisedMarkups_.begin(), advisedMarkups_.end(), source) !=
        advisedMarkups_.end()) {
        return S_OK;
    }
    if (FAILED(result = source->Advise(this))) {
        return result;
    }
    advisedMarkups_.push_back(source);
    return S_OK;
}

void AnnovexUndoRedo::UnadviseMarkup(IAnnotationObject3D* markup) {
    CComPtr<IAnnotationEventSource> source;
    if (FAILED(QueryFor(markup, &source.p))) {
        return;
    }
    auto found = std::find(advisedMarkups_.begin(), advisedMarkups_.end(), source);
    if (found == advisedMarkups_.end()) {
        // Never advised here (attached before this bridge existed): nothing to withdraw.
        return;
    }
    advisedMarkups_.erase(found);
    source->Unadvise(this);
}

HRESULT AnnovexUndoRedo::ForceRedraw() {
    ANNOVEX_MODULE_STATE();
    if (manager_) {
        manager_->Redraw();
    }
    return S_OK;
}

// Steps

HRESULT AnnovexUndoRedo::StepGone(IUndoRedoObj* step) {
    steps_.erase(std::remove(steps_.begin(), steps_.end(), step), steps_.end());
    return S_OK;
}

void AnnovexUndoRedo::InValidateSteps(IAnnotationObject3D* markup) {
    const std::vector<IUndoRedoObj*> steps = steps_;
    for (IUndoRedoObj* step : steps) {
        step->InValidate(markup, 0);
    }
}

void AnnovexUndoRedo::ReplaceInSteps(IAnnotationObject3D* oldMarkup,
                                     IAnnotationObject3D* newMarkup) {
    const std::vector<IUndoRedoObj*> steps = steps_;
    for (IUndoRedoObj* step : steps) {
        step->ReplaceAnnotation(oldMarkup, newMarkup);
    }
}

HRESULT AnnovexUndoRedo::RecordUndoStep(IAnnotationObject3D* markup, AnnovexUndoRedoType type,
                                        ULONG layerId, std::vector<BYTE>* before) {
    CComPtr<IUndoRedoObj> step;
    HRESULT result = ZELCoCreateInstance(CLSID_UndoRedoObj, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IUndoRedoObj, reinterpret_cast<void**>(&step.p));
    if (FAILED(result)) {
        return result;
    }
    if (!step) {
        return CO_E_NOT_SUPPORTED;
    }
    // Bound to this bridge first: from then on the step leaves the list when it goes, also when
    // a later step fails and the last reference is this one.
    if (FAILED(result = step->BindManager(this))) {
        return result;
    }
    steps_.push_back(step.p);
    if (FAILED(result = step->BindType(type))) {
        return result;
    }
    BYTE* bytes = before != nullptr && !before->empty() ? before->data() : nullptr;
    const ULONG length = bytes != nullptr ? static_cast<ULONG>(before->size()) : 0;
    if (FAILED(result = step->BindAnnotation(markup, bytes, length, layerId))) {
        return result;
    }
    CComPtr<IUndoRedoAction> action;
    if (FAILED(result = QueryFor(step.p, &action.p))) {
        return result;
    }
    return undoManager_->PushAction(viewHandle_, action);
}

std::vector<AnnovexUndoRedo::Snapshot>::iterator AnnovexUndoRedo::SnapshotOf(IUnknown* markup) {
    return std::find_if(snapshots_.begin(), snapshots_.end(),
                        [&](const Snapshot& snapshot) { return snapshot.markup == markup; });
}

// Events

HRESULT AnnovexUndoRedo::OnAnnotationEvent(LONG*, LONG code, IUnknown* object, LONG) {
    ANNOVEX_MODULE_STATE();
    if (!manager_ || object == nullptr) {
        return S_OK;
    }
    CComPtr<IAnnotationObject3D> markup;
    if (FAILED(object->QueryInterface(IID_PPV_ARGS(&markup.p))) || !markup) {
        return S_OK;
    }
    // Local references: the calls below may unbind this bridge.
    CComPtr<IAnnovexManager> manager = manager_;
    LONG exists = 0;
    HRESULT result = manager->MarkupExists(markup, &exists);
    if (FAILED(result)) {
        return result;
    }
    if (exists == 0) {
        return S_OK;
    }
    CComPtr<IAnnovexManagerPrivate> lists;
    if (FAILED(result = QueryFor(manager.p, &lists.p))) {
        return result;
    }
    ULONG layerId = 0;
    if (FAILED(lists->GetMarkupLayer(markup, &layerId))) {
        layerId = 0;
    }

    switch (code) {
        case event::kDeleting:
        case event::kDeleted:
            // A markup attached before this bridge was made was never advised here; its
            // deletion is recorded all the same.
            UnadviseMarkup(markup);
            snapshots_.erase(
                std::remove_if(snapshots_.begin(), snapshots_.end(),
                               [&](const Snapshot& s) { return s.markup == markup.p; }),
                snapshots_.end());
            RecordUndoStep(markup, ID_ANNOVEX_UNDOREDO_DELETE, layerId, nullptr);
            InValidateSteps(markup);
            return S_OK;
        case event::kSelected:
            return manager->MarkupSelected(markup, 1);
        case event::kDeselected:
            return manager->MarkupSelected(markup, 0);
        case event::kChangeBegins: {
            // One snapshot per markup: changes of two markups may overlap.
            auto found = SnapshotOf(markup);
            if (found == snapshots_.end()) {
                found =
                    snapshots_.insert(snapshots_.end(), Snapshot{CComPtr<IUnknown>(markup), {}});
            }
            result = SaveMarkupBytes(markup, found->bytes);
            if (FAILED(result)) {
                snapshots_.erase(found);
            }
            return result;
        }
        case event::kChangeEnds: {
            auto found = SnapshotOf(markup);
            if (found == snapshots_.end()) {
                return S_OK;
            }
            // The snapshot goes with this event whatever the recording does.
            std::vector<BYTE> before = std::move(found->bytes);
            snapshots_.erase(found);
            if (before.empty()) {
                return S_OK;
            }
            RecordUndoStep(markup, ID_ANNOVEX_UNDOREDO_CHANGE, layerId, &before);
            return lists->NotifyLayerChanged(layerId);
        }
        case event::kCreated:
            if (FAILED(result = AdviseMarkup(markup))) {
                return result;
            }
            RecordUndoStep(markup, ID_ANNOVEX_UNDOREDO_CREATE, layerId, nullptr);
            return lists->NotifyLayerChanged(layerId);
        default:
            return S_OK;
    }
}

// Deleting and re-creating for the steps

HRESULT AnnovexUndoRedo::DeleteMarkup(IAnnotationObject3D* markup) {
    ANNOVEX_MODULE_STATE();
    if (markup == nullptr) {
        return S_OK;
    }
    if (!manager_) {
        return E_FAIL;
    }
    LONG allowed = 1;
    HRESULT result = MarkupEditAllowed(markup, allowed);
    if (FAILED(result) || allowed == 0) {
        return result;
    }
    CComPtr<IAnnovexManager> manager = manager_;
    CComPtr<IAnnotationObject3D> held(markup);
    AdviseAnnotationGroup(false);
    const HRESULT deleted = manager->DeleteMarkup(markup);
    const HRESULT advised = AdviseAnnotationGroup(true);
    if (FAILED(deleted)) {
        return deleted;
    }
    UnadviseMarkup(markup);
    InValidateSteps(markup);
    return advised;
}

HRESULT AnnovexUndoRedo::AddMarkup(GUID classId, ULONG length, BYTE* bytes,
                                   IAnnotationObject3D* oldMarkup, ULONG layerId) {
    ANNOVEX_MODULE_STATE();
    if (!manager_) {
        return E_FAIL;
    }
    CComPtr<IAnnovexManager> manager = manager_;
    CComPtr<IAnnovexManagerPrivate> lists;
    HRESULT result = QueryFor(manager.p, &lists.p);
    if (FAILED(result)) {
        return result;
    }
    // A markup still listed was never deleted (a deletion recorded before it failed): no second
    // copy is made, and its steps, made invalid by that deletion, serve it again.
    ULONG listedLayer = 0;
    if (oldMarkup != nullptr && SUCCEEDED(lists->GetMarkupLayer(oldMarkup, &listedLayer))) {
        ReplaceInSteps(oldMarkup, oldMarkup);
        return S_OK;
    }
    // A manager without layer permissions (the earlier edition's) lets markups be re-created
    // in every layer; any other failure of the query is returned.
    CComPtr<IMarkupPermissions> permissions;
    result = QueryFor(manager.p, &permissions.p);
    if (FAILED(result) && result != E_NOINTERFACE) {
        return result;
    }
    // The answer decides through its output, preset to allowed: a view without a layer manager
    // (the query fails and writes nothing) re-creates as one without permissions does.
    BOOL allowed = TRUE;
    if (permissions) {
        permissions->CanEdit(layerId, kMarkupPermissionKind, &allowed);
    }
    if (!allowed) {
        return S_OK;
    }

    AdviseAnnotationGroup(false);
    CComPtr<IAnnotationObject3D> made;
    const HRESULT added = lists->AddMarkupFromBytes(classId, length, bytes, 1, layerId, &made.p);
    const HRESULT advised = AdviseAnnotationGroup(true);
    if (FAILED(added)) {
        return added;
    }
    if (!made) {
        return E_FAIL;
    }
    if (FAILED(result = AdviseMarkup(made))) {
        return result;
    }
    ReplaceInSteps(oldMarkup, made);
    return advised;
}
