// The markup manager's control of the two sinks that bring view input to its drawing tools:
// the pick sink, advised with the view's interaction object for anchored drawing, and the
// view-event sink, advised with the view's event source for floating drawing. Slots count from
// 0; slot 3 is the first after IUnknown's three.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IInputSinkControl : IUnknown {
    // Slot 3: advise 0 does nothing; otherwise the pick sink is advised (again, if it was).
    virtual HRESULT AdviseAnchorSink(BOOL advise) = 0;
    // Slot 4: previous (may be null) receives whether the pick sink was advised.
    virtual HRESULT UnadviseAnchorSink(BOOL* previous) = 0;
    // Slot 5: the argument is not used; an advised sink is not advised twice.
    virtual HRESULT AdviseEventSink(BOOL advise) = 0;
    // Slot 6: previous (may be null) receives whether the view-event sink was advised.
    virtual HRESULT UnadviseEventSink(BOOL* previous) = 0;

protected:
    ~IInputSinkControl() = default;
};
DECLARE_INTERFACE_ID(IInputSinkControl, "185D3880-1B1E-11D6-8DBA-00105AA8387C");
