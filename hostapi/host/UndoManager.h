// The host's undo history per view and the undo actions a module pushes into it.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IUndoRedoAction : IUnknown {
    virtual HRESULT Undo() = 0;  // slot 3
    virtual HRESULT Redo() = 0;
    // Slot 5: the action's name for the host's menu; in/out.
    virtual HRESULT Name(BSTR* name) = 0;

protected:
    ~IUndoRedoAction() = default;
};
DECLARE_INTERFACE_ID(IUndoRedoAction, "C67BFFA1-3C5F-11D2-A0DD-006097BAA523");

struct IUndoRedoManager : IUnknown {
    // Slot 3 (position fixed by this project): the history of the view holds the action.
    virtual HRESULT PushAction(ULONG viewHandle, IUndoRedoAction* action) = 0;

protected:
    ~IUndoRedoManager() = default;
};
DECLARE_INTERFACE_ID(IUndoRedoManager, "8E14F83D-3D11-11D2-A0DE-006097BAA523");
