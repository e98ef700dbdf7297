// The undo bridge of one view: it hears the annotation events of the view's markups and records
// their creations, changes and deletions as steps (UndoRedoObj) in the host's undo history, and
// deletes and re-creates markups for the steps' undo and redo. Made by the module manager when
// the view's annotation support is ready, bound to the view and its markup manager until the
// support goes or the view closes.
#pragma once

#include <vector>

#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/UndoManager.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/UndoBridge.h"
#include "markup/UndoStepList.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "platform/atl/ComPtr.h"

class AnnovexUndoRedo : public IAnnovexUndoRedo,
                        public IAnnotationEventSink,
                        public IUndoStepList,
                        public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<AnnovexUndoRedo, &CLSID_AnnovexUndoRedo> {
public:
    BEGIN_COM_MAP(AnnovexUndoRedo)
    COM_INTERFACE_ENTRY(IAnnovexUndoRedo)
    COM_INTERFACE_ENTRY(IAnnotationEventSink)
    COM_INTERFACE_ENTRY(IUndoStepList)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().undoBridgeScript, doRegister);
    }

    // Withdraws every advise still made and drops the change snapshots.
    void FinalRelease();

    // IAnnovexUndoRedo
    HRESULT BindData(ULONG viewHandle, IAnnotationManager3D* annotationManager,
                     IUndoRedoManager* undoManager, IAnnovexModuleManager* moduleManager,
                     IAnnovexManager* manager) override;
    HRESULT ForceRedraw() override;
    HRESULT DeleteMarkup(IAnnotationObject3D* markup) override;
    HRESULT AddMarkup(GUID classId, ULONG length, BYTE* bytes, IAnnotationObject3D* oldMarkup,
                      ULONG layerId) override;

    // IAnnotationEventSink: the view's markups' events; the handled flag stays as it is.
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override;

    // IUndoStepList
    HRESULT StepGone(IUndoRedoObj* step) override;
    HRESULT IsBound() override;

    // What tests read.
    size_t LiveStepCount() const { return steps_.size(); }
    size_t SnapshotCount() const { return snapshots_.size(); }
    bool Bound() const { return static_cast<bool>(manager_); }

private:
    // Advises (or withdraws) this bridge's sink on the view's annotation group, once.
    HRESULT AdviseAnnotationGroup(bool advise);
    // Advises this bridge's sink on a markup, or withdraws it; each advise is kept so that the
    // unbinding withdraws what is left.
    HRESULT AdviseMarkup(IAnnotationObject3D* markup);
    void UnadviseMarkup(IAnnotationObject3D* markup);
    // Withdraws from the group and every markup and lets go of the view's bindings.
    void Unbind();
    // A new step of the type for the markup, bound and pushed to the host's history; a change
    // step takes the snapshot bytes as its before state.
    HRESULT RecordUndoStep(IAnnotationObject3D* markup, AnnovexUndoRedoType type, ULONG layerId,
                           std::vector<BYTE>* before);
    // The steps as they are now; each call on one is a call into our own objects.
    void InValidateSteps(IAnnotationObject3D* markup);
    void ReplaceInSteps(IAnnotationObject3D* oldMarkup, IAnnotationObject3D* newMarkup);

    // The state a markup had when its change began, one per markup whose change is running.
    struct Snapshot {
        CComPtr<IUnknown> markup;
        std::vector<BYTE> bytes;
    };
    std::vector<Snapshot>::iterator SnapshotOf(IUnknown* markup);

    CComPtr<IUndoRedoManager> undoManager_;
    // Held while bound, so a step that outlives the view never reaches a freed manager.
    CComPtr<IAnnovexManager> manager_;
    CComPtr<IAnnotationManager3D> annotationManager_;
    ULONG viewHandle_ = 0;
    bool groupAdvised_ = false;
    // The markups this bridge's sink is advised on.
    std::vector<CComPtr<IAnnotationEventSource>> advisedMarkups_;
    std::vector<Snapshot> snapshots_;
    // The steps alive now, not held: each step holds this bridge and leaves the list when it
    // is destroyed, so the host's history decides how long steps live.
    std::vector<IUndoRedoObj*> steps_;
};
