// The stand-in undo manager: one history per view of the actions the module pushed, each with
// the name the viewer's Edit menu shows for it, and the host's side of undoing and redoing them
// (the viewer's Edit commands).
#pragma once

#include <map>
#include <string>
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
    // The names as the Edit menu lists them, the next to undo (or redo) first.
    std::vector<std::string> UndoNames(ULONG viewHandle) const;
    std::vector<std::string> RedoNames(ULONG viewHandle) const;
    // The newest action of the view's undo list is undone and moves to the redo list; the
    // action's result is returned (S_FALSE when there is nothing to undo). `name`, when given,
    // receives the action's name (empty when there was none).
    HRESULT Undo(ULONG viewHandle, std::string* name = nullptr);
    HRESULT Redo(ULONG viewHandle, std::string* name = nullptr);
    // The view's history is dropped (the view closed).
    void ClearHistory(ULONG viewHandle);
    void ClearAll();

    // IUndoRedoManager: the action is asked for its name (Name), which the host presets to
    // "Action N", N counting the view's pushes from 1; an action that leaves it keeps that.
    HRESULT PushAction(ULONG viewHandle, IUndoRedoAction* action) override;

private:
    struct Step {
        Held<IUndoRedoAction> action;
        std::string name;
    };
    struct History {
        std::vector<Step> undo;
        std::vector<Step> redo;
        ULONG pushed = 0;
    };
    // Takes the newest step of `from`, plays it and puts it on `to`.
    HRESULT Replay(ULONG viewHandle, bool redo, std::string* name);
    std::map<ULONG, History> histories_;
};

}  // namespace host
