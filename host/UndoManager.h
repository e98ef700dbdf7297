// The stand-in undo manager: one history per view of the actions the module pushed, and the
// host's side of undoing and redoing them.
#pragma once

#include <map>
#include <vector>

#include "host/Held.h"
#include "host/HostObject.h"
#include "host/HostService.h"
#include "hostapi/host/UndoManager.h"

namespace host {

class UndoManager : public HostObject<IUndoRedoManager>, public HostService {
public:
    explicit UndoManager(HostContext& context);

    // HostService
    void ViewClosed(ULONG viewHandle) override { ClearHistory(viewHandle); }
    void DropModuleObjects() override { ClearAll(); }

    size_t UndoCount(ULONG viewHandle) const;
    size_t RedoCount(ULONG viewHandle) const;
    // The newest action of the view's undo list is undone and moves to the redo list; the
    // action's result is returned (S_FALSE when there is nothing to undo).
    HRESULT Undo(ULONG viewHandle);
    HRESULT Redo(ULONG viewHandle);
    // The view's history is dropped (the view closed).
    void ClearHistory(ULONG viewHandle);
    void ClearAll();

    // IUndoRedoManager
    HRESULT PushAction(ULONG viewHandle, IUndoRedoAction* action) override;

private:
    struct History {
        std::vector<Held<IUndoRedoAction>> undo;
        std::vector<Held<IUndoRedoAction>> redo;
    };
    std::map<ULONG, History> histories_;
};

}  // namespace host
