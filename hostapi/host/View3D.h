// A 3D view of the host as the module reaches it: IView3DObjects (redraw and the conversions
// between window, normalized and world points), its camera mount, the view attribute, the view
// window (drawing area, node service, input switch, cursor) and the event source that passes a
// view's window messages to a module sink. Slots count from 0; the host names the slots given
// here, the others are placeholders (ChosenInterfaceIds.h lists the ids this project fixed).
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"
#include "platform/user/Handles.h"
#include "platform/user/Messages.h"

struct INodeRelation;

struct ICameraMount : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT Reserved17() = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    virtual HRESULT Reserved21() = 0;
    virtual HRESULT Reserved22() = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    // Slot 25: the length of the camera's view vector, in model units.
    virtual HRESULT GetViewVectorLength(float* length) = 0;

protected:
    ~ICameraMount() = default;
};
DECLARE_INTERFACE_ID(ICameraMount, hostapi::chosen::kCameraMount);

struct IView3DObjects : IUnknown {
    virtual HRESULT Reserved3() = 0;
    // Slot 4: draws the view again (the model and its markups).
    virtual HRESULT Draw() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT Reserved17() = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    virtual HRESULT Reserved21() = 0;
    // Slot 22: the view's camera mount, with a new reference.
    virtual HRESULT GetCameraMount(ICameraMount** mount) = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    virtual HRESULT Reserved25() = 0;
    virtual HRESULT Reserved26() = 0;
    // Slot 27: the normalized point (0 to 1 across the drawing area) of a world point.
    virtual HRESULT NormalizedScreenPointFromWorldPoint(const float worldPoint[3],
                                                        float normalizedPoint[2]) = 0;
    virtual HRESULT Reserved28() = 0;
    // Slots 29 and 30: window points of the drawing area and normalized points.
    virtual HRESULT NormalizedScreenPointFromScreenPoint(const float screenPoint[2],
                                                         float normalizedPoint[2]) = 0;
    virtual HRESULT ScreenPointFromNormalizedScreenPoint(const float normalizedPoint[2],
                                                         float screenPoint[2]) = 0;

protected:
    ~IView3DObjects() = default;
};
DECLARE_INTERFACE_ID(IView3DObjects, hostapi::chosen::kView3DObjects);

// Queried from a view's IView3DObjects; views that lack it have nothing to give.
struct IViewAttribute : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    // Slot 10: a value the view hands to each new markup (0 when it writes none).
    virtual HRESULT GetValue(LONG* value) = 0;

protected:
    ~IViewAttribute() = default;
};
DECLARE_INTERFACE_ID(IViewAttribute, "C1984F65-9864-4837-85A7-419B9A9310B5");

struct IViewWindow : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    // Slot 15: the view's node service, with a new reference; it answers INodeRelation,
    // IAnchorReference, IPartDataSource, INodeMatrixSource and INodeChangeSource.
    virtual HRESULT GetNodeRelation(INodeRelation** relation) = 0;
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT Reserved17() = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    virtual HRESULT Reserved21() = 0;
    virtual HRESULT Reserved22() = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    virtual HRESULT Reserved25() = 0;
    virtual HRESULT Reserved26() = 0;
    virtual HRESULT Reserved27() = 0;
    virtual HRESULT Reserved28() = 0;
    virtual HRESULT Reserved29() = 0;
    virtual HRESULT Reserved30() = 0;
    virtual HRESULT Reserved31() = 0;
    virtual HRESULT Reserved32() = 0;
    virtual HRESULT Reserved33() = 0;
    virtual HRESULT Reserved34() = 0;
    virtual HRESULT Reserved35() = 0;
    // Slot 36: the size of the drawing area in window points.
    virtual HRESULT GetDrawingAreaSize(LONG* width, LONG* height) = 0;
    virtual HRESULT Reserved37() = 0;
    virtual HRESULT Reserved38() = 0;
    virtual HRESULT Reserved39() = 0;
    virtual HRESULT Reserved40() = 0;
    virtual HRESULT Reserved41() = 0;
    virtual HRESULT Reserved42() = 0;
    virtual HRESULT Reserved43() = 0;
    virtual HRESULT Reserved44() = 0;
    virtual HRESULT Reserved45() = 0;
    virtual HRESULT Reserved46() = 0;
    virtual HRESULT Reserved47() = 0;
    virtual HRESULT Reserved48() = 0;
    virtual HRESULT Reserved49() = 0;
    virtual HRESULT Reserved50() = 0;
    virtual HRESULT Reserved51() = 0;
    virtual HRESULT Reserved52() = 0;
    virtual HRESULT Reserved53() = 0;
    virtual HRESULT Reserved54() = 0;
    // Slot 55: the view's own handling of mouse input off (0) or on again (1), as around a pick.
    virtual HRESULT EnableViewInput(LONG on) = 0;
    virtual HRESULT Reserved56() = 0;
    virtual HRESULT Reserved57() = 0;
    virtual HRESULT Reserved58() = 0;
    virtual HRESULT Reserved59() = 0;
    virtual HRESULT Reserved60() = 0;
    virtual HRESULT Reserved61() = 0;
    virtual HRESULT Reserved62() = 0;
    virtual HRESULT Reserved63() = 0;
    virtual HRESULT Reserved64() = 0;
    virtual HRESULT Reserved65() = 0;
    virtual HRESULT Reserved66() = 0;
    virtual HRESULT Reserved67() = 0;
    virtual HRESULT Reserved68() = 0;
    // Slot 69: shows a cursor over the view (on 1) or withdraws it (on 0). The view keeps the
    // handle while it shows it; the caller keeps owning it.
    virtual HRESULT SetViewCursor(HCURSOR cursor, LONG on) = 0;

protected:
    ~IViewWindow() = default;
};
DECLARE_INTERFACE_ID(IViewWindow, hostapi::chosen::kViewWindow);

// A module's receiver of a view's window messages while advised; the point is in window points
// of the drawing area.
struct IViewEventSink : IUnknown {
    // Slot 3: consumed 1 keeps the view from handling the message itself.
    virtual HRESULT OnViewEvent(LONG* consumed, MSG* message) = 0;

protected:
    ~IViewEventSink() = default;
};
DECLARE_INTERFACE_ID(IViewEventSink, "00734DB0-886C-11D1-91E2-006097D41DAE");

// Queried from a view's IView3DObjects; it holds each advised sink until it is unadvised.
struct IViewEventSource : IUnknown {
    virtual HRESULT Advise(IViewEventSink* sink) = 0;    // slot 3
    virtual HRESULT Unadvise(IViewEventSink* sink) = 0;  // slot 4

protected:
    ~IViewEventSource() = default;
};
DECLARE_INTERFACE_ID(IViewEventSource, hostapi::chosen::kViewEventSource);
