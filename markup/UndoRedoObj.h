// One recorded undo step of a view's markups (create, change or delete), made by the view's undo
// bridge and pushed to the host's undo history, which calls its Undo and Redo. A step holds its
// markup and its bridge counted, so it stays safe to call when the history outlives the view or
// the bridge; it then does nothing.
#pragma once

#include <vector>

#include "hostapi/host/UndoManager.h"
#include "hostapi/module/UndoBridge.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "platform/atl/ComPtr.h"

class UndoRedoObj : public IUndoRedoObj,
                    public IUndoRedoAction,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<UndoRedoObj, &CLSID_UndoRedoObj> {
public:
    BEGIN_COM_MAP(UndoRedoObj)
    COM_INTERFACE_ENTRY(IUndoRedoObj)
    COM_INTERFACE_ENTRY(IUndoRedoAction)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().undoStepScript, doRegister);
    }

    // Leaves the bridge's list of live steps, then lets go of the bridge and the markup.
    void FinalRelease();

    // IUndoRedoObj
    HRESULT BindManager(IAnnovexUndoRedo* bridge) override;
    HRESULT BindAnnotation(IAnnotationObject3D* markup, BYTE* bytes, ULONG length,
                           ULONG layerId) override;
    HRESULT BindType(AnnovexUndoRedoType type) override;
    HRESULT AnnotationChange(IAnnotationObject3D* markup) override;
    HRESULT ReplaceAnnotation(IAnnotationObject3D* oldMarkup,
                              IAnnotationObject3D* newMarkup) override;
    HRESULT InValidate(IAnnotationObject3D* markup, LONG valid) override;

    // IUndoRedoAction
    HRESULT Undo() override;
    HRESULT Redo() override;
    // The host's name stays as the host gave it.
    HRESULT Name(BSTR* name) override;

    // What tests read.
    AnnovexUndoRedoType Type() const { return type_; }
    bool Valid() const { return valid_ != 0; }
    const std::vector<BYTE>& BeforeState() const { return before_; }
    const std::vector<BYTE>& AfterState() const { return after_; }

private:
    // Undo (before state, the reverse of the step) or Redo (after state).
    HRESULT Replay(bool redo);
    // The markup takes a stored state, unless its IAnnotationState forbids editing.
    HRESULT LoadState(const std::vector<BYTE>& state);
    // Leaves the current bridge's list, if any.
    void LeaveBridge();
    bool BridgeBound();

    std::vector<BYTE> before_;
    std::vector<BYTE> after_;
    // The markup the step belongs to; once the markup is deleted only its identity is used,
    // to find the steps a re-created markup takes over.
    CComPtr<IAnnotationObject3D> markup_;
    CComPtr<IAnnovexUndoRedo> bridge_;
    AnnovexUndoRedoType type_ = ID_ANNOVEX_UNDOREDO_CHANGE;
    CLSID classId_ = GUID_NULL;
    LONG valid_ = 1;
    ULONG layerId_ = 0;
};
