// The host's annotation service: each view's annotation manager and group, the host markup
// objects they hold, and the event source and sink through which annotation events travel.
// Slots count from 0; the host names IKPAnnotationManager slot 7 and IAnnotationManager3D
// slot 7, this project the others' positions; unnamed slots are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// Annotation event codes (the data argument's meaning depends on the code).
namespace hostapi::annotation_event {
inline constexpr LONG kDeleting = 1;
inline constexpr LONG kDeleted = 2;
inline constexpr LONG kSelected = 3;
inline constexpr LONG kChangeBegins = 4;
inline constexpr LONG kDeselected = 5;
inline constexpr LONG kChangeEnds = 16;
// The object is the view's IAnnotationManager3D.
inline constexpr LONG kViewSupportCreated = 18;
inline constexpr LONG kViewSupportDestroyed = 36;
inline constexpr LONG kCreated = 999;
}  // namespace hostapi::annotation_event

// A host markup object, drawn by the host; its methods arrive with the markup classes.
struct IAnnotationObject3D : IUnknown {
protected:
    ~IAnnotationObject3D() = default;
};
DECLARE_INTERFACE_ID(IAnnotationObject3D, hostapi::chosen::kAnnotationObject3D);

// A markup's selection state, queried from a host markup.
struct IAnnotationSelect : IUnknown {
    virtual HRESULT SetSelectState(LONG state) = 0;   // slot 3
    virtual HRESULT GetSelectState(LONG* state) = 0;  // slot 4
    // Slot 5: whether the host's layer list shows the markup's item as selected.
    virtual HRESULT SetLayerSelected(LONG selected) = 0;

protected:
    ~IAnnotationSelect() = default;
};
DECLARE_INTERFACE_ID(IAnnotationSelect, "4C808A62-A95B-11D2-9F49-00105A1B03FD");

struct IAnnotationEventSink : IUnknown {
    // Slot 3: object is a markup, or for codes 18 and 36 the view's annotation manager.
    virtual HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) = 0;

protected:
    ~IAnnotationEventSink() = default;
};
DECLARE_INTERFACE_ID(IAnnotationEventSink, "9E944820-A02A-11D1-91FE-006097D41DAE");

struct IAnnotationEventSource : IUnknown {
    // Slots 3 and 4: the source holds an advised sink until it is unadvised.
    virtual HRESULT Advise(IAnnotationEventSink* sink) = 0;
    virtual HRESULT Unadvise(IAnnotationEventSink* sink) = 0;

protected:
    ~IAnnotationEventSource() = default;
};
DECLARE_INTERFACE_ID(IAnnotationEventSource, "5A1C8D32-A019-11D1-91FE-006097D41DAE");

// A view's annotation group; it answers IAnnotationEventSource for the events of its markups.
struct IAnnotationGroup3D : IUnknown {
protected:
    ~IAnnotationGroup3D() = default;
};
DECLARE_INTERFACE_ID(IAnnotationGroup3D, hostapi::chosen::kAnnotationGroup3D);

struct IAnnotationManager3D : IUnknown {
    virtual HRESULT AddAnnotation(IAnnotationObject3D* markup) = 0;  // slot 3
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT RemoveAnnotation(IAnnotationObject3D* markup) = 0;  // slot 7
    virtual HRESULT GetAnnotationGroup3D(IAnnotationGroup3D** group) = 0;

protected:
    ~IAnnotationManager3D() = default;
};
DECLARE_INTERFACE_ID(IAnnotationManager3D, hostapi::chosen::kAnnotationManager3D);

struct IAnnotationPinnote;

// The host's callout manager of a view (from IKPAnnotationManager slot 7); the slots the
// module does not call yet are placeholders.
struct ICalloutManager : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    // Slot 11: the view's anchored callouts, two-call (null callouts gives the count).
    virtual HRESULT GetAnchoredCallouts(LONG* count, IAnnotationPinnote** callouts) = 0;
    // Slot 12: numbers the view's callouts afresh, in the host's order.
    virtual HRESULT ResequenceCallouts() = 0;

protected:
    ~ICalloutManager() = default;
};

struct IKPAnnotationManager : IUnknown {
    // Slot 3: the view's annotation manager, with a new reference.
    virtual HRESULT GetAnnotationManager(ULONG viewHandle, IAnnotationManager3D** manager) = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7.
    virtual HRESULT GetCalloutManager(ULONG viewHandle, ICalloutManager** manager) = 0;

protected:
    ~IKPAnnotationManager() = default;
};
DECLARE_INTERFACE_ID(IKPAnnotationManager, "42832DC2-83B5-11D1-91E1-006097D41DAE");
