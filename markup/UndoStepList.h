// The undo bridge's list of its live steps, as a step sees it: a step leaves the list when it
// is destroyed, and asks whether its bridge still serves a view before it acts. Internal to the
// module; the host never sees it.
#pragma once

#include "hostapi/module/UndoBridge.h"
#include "platform/com/InterfaceId.h"

struct IUndoStepList : IUnknown {
    // Slot 3: the step goes; the bridge forgets it.
    virtual HRESULT StepGone(IUndoRedoObj* step) = 0;
    // Slot 4: S_OK while the bridge is bound to a view, S_FALSE once unbound.
    virtual HRESULT IsBound() = 0;

protected:
    ~IUndoStepList() = default;
};
DECLARE_INTERFACE_ID(IUndoStepList, "3B8E51C4-7D20-4F6A-9C1E-0A94D6B2E857");
