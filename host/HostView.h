// One view of the stand-in host as the module reaches it: a single object answering the view's
// 3D objects (redraw counted, window, normalized and world points), its window (node service,
// drawing area, input switch, cursor), its model tree and its event source, over the view's
// ViewWindow and the host's product model. The event source holds each advised sink and hands
// it every message the window receives.
#pragma once

#include <string>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/ViewWindow.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/View3D.h"

namespace host {

class ProductModel;
struct ViewServices;

// The class overrides GetViewVectorLength and leaves the other listed slots to HOST_UNMODELLED.
// The interface fixes the order of the virtual slots, so the order of the overrides here has no
// effect on callers.
class CameraMount : public HostObject<ICameraMount> {
public:
    CameraMount(HostContext& context, ULONG viewHandle);
    // Host-side setter that does not belong to the interface: it changes the field directly,
    // without any HRESULT.
    void SetViewVectorLength(float length) { length_ = length; }

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HRESULT GetViewVectorLength(float* length) override;

private:
    // The length in force until SetViewVectorLength is called.
    float length_ = 500.0f;
};

// One object has all five interfaces as bases, so they share a single set of fields. Code that
// holds one of these interfaces reaches another through QueryInterface, since the base pointers
// differ in address and a plain cast between unrelated interfaces would be wrong.
class HostView : public HostObject<IView3DObjects, IViewWindow, IManage3DObjects, IViewEventSource,
                                   IViewAttribute> {
public:
    // The services, the window and the model are kept as references and not copied, so each must
    // outlive the view.
    HostView(HostContext& context, ViewServices& services, ViewWindow& window,
             const ProductModel& model);

    ViewWindow& Window() { return window_; }
    int DrawCount() const { return drawCount_; }
    bool InputEnabled() const { return inputEnabled_; }
    // Counts what the sink list holds at the moment; DropSinks acts on the same list.
    size_t EventSinkCount() const { return eventSinks_.Count(); }
    void SetViewAttribute(LONG value) { viewAttribute_ = value; }
    // Passes straight to the sink list, so the host can let go of all sinks at once without an
    // Unadvise for each.
    void DropSinks() { eventSinks_.Drop(); }

    // The placeholder slots: one override serves each interface above that has the slot.
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HOST_UNMODELLED(Reserved25)
    HOST_UNMODELLED(Reserved26)
    HOST_UNMODELLED(Reserved27)
    HOST_UNMODELLED(Reserved28)
    HOST_UNMODELLED(Reserved29)
    HOST_UNMODELLED(Reserved30)
    HOST_UNMODELLED(Reserved31)
    HOST_UNMODELLED(Reserved32)
    HOST_UNMODELLED(Reserved33)
    HOST_UNMODELLED(Reserved34)
    HOST_UNMODELLED(Reserved35)
    HOST_UNMODELLED(Reserved37)
    HOST_UNMODELLED(Reserved38)
    HOST_UNMODELLED(Reserved39)
    HOST_UNMODELLED(Reserved40)
    HOST_UNMODELLED(Reserved41)
    HOST_UNMODELLED(Reserved42)
    HOST_UNMODELLED(Reserved43)
    HOST_UNMODELLED(Reserved44)
    HOST_UNMODELLED(Reserved45)
    HOST_UNMODELLED(Reserved46)
    HOST_UNMODELLED(Reserved47)
    HOST_UNMODELLED(Reserved48)
    HOST_UNMODELLED(Reserved49)
    HOST_UNMODELLED(Reserved50)
    HOST_UNMODELLED(Reserved51)
    HOST_UNMODELLED(Reserved52)
    HOST_UNMODELLED(Reserved53)
    HOST_UNMODELLED(Reserved54)
    HOST_UNMODELLED(Reserved56)
    HOST_UNMODELLED(Reserved57)
    HOST_UNMODELLED(Reserved58)
    HOST_UNMODELLED(Reserved59)
    HOST_UNMODELLED(Reserved60)
    HOST_UNMODELLED(Reserved61)
    HOST_UNMODELLED(Reserved62)
    HOST_UNMODELLED(Reserved63)
    HOST_UNMODELLED(Reserved64)
    HOST_UNMODELLED(Reserved65)
    HOST_UNMODELLED(Reserved66)
    HOST_UNMODELLED(Reserved67)
    HOST_UNMODELLED(Reserved68)

    // IView3DObjects
    HRESULT Draw() override;
    HRESULT GetCameraMount(ICameraMount** mount) override;
    // The array sizes in these signatures are only a note to the reader: the parameters are plain
    // pointers and the compiler checks no length. A caller must pass three floats for a world
    // point and leave room for two in the result.
    HRESULT NormalizedScreenPointFromWorldPoint(const float worldPoint[3],
                                                float normalizedPoint[2]) override;
    HRESULT NormalizedScreenPointFromScreenPoint(const float screenPoint[2],
                                                 float normalizedPoint[2]) override;
    HRESULT ScreenPointFromNormalizedScreenPoint(const float normalizedPoint[2],
                                                 float screenPoint[2]) override;

    // IViewWindow
    HRESULT GetNodeRelation(INodeRelation** relation) override;
    HRESULT GetDrawingAreaSize(LONG* width, LONG* height) override;
    // The switch comes in as a LONG, but the view's state is a bool, so InputEnabled can report on
    // or off and not the exact number passed.
    HRESULT EnableViewInput(LONG on) override;
    HRESULT SetViewCursor(HCURSOR cursor, LONG on) override;

    // IManage3DObjects
    HRESULT GetParent(ULONG key, ULONG* parent) override;
    // The name comes back as a byte pointer with its size in a separate value, so a caller should
    // go by the size and not look for a closing zero.
    HRESULT GetName(ULONG key, LONG* size, BYTE** name) override;
    HRESULT GetSelectionManager(ISelectionManager** manager) override;
    HRESULT GetVisibilityManager(IVisibilityManager** manager) override;
    // GetID and GetKey are opposite directions: key to id bytes, and id bytes to key. The size is
    // a pointer here but a plain value in GetKey.
    HRESULT GetID(ULONG key, ULONG* size, BYTE* bytes) override;
    HRESULT GetKey(ULONG size, const BYTE* bytes, ULONG* key) override;
    // The caller brings the node set; the signature hands out no new one.
    HRESULT GetLoadedParts(INodeSet* nodes) override;
    HRESULT GetExtents(ULONG key, float minimum[3], float maximum[3]) override;

    // IViewEventSource
    HRESULT Advise(IViewEventSink* sink) override;
    // A sink is named by its own pointer and not by a cookie, so the caller needs no number from
    // Advise.
    HRESULT Unadvise(IViewEventSink* sink) override;

    // IViewAttribute
    HRESULT GetValue(LONG* value) override;

private:
    // Private, so a message reaches the event sinks only from within the view.
    void Deliver(const MSG& message);

    ViewServices& services_;
    ViewWindow& window_;
    // Const, so the model tree answers cannot change the product model through this member.
    const ProductModel& model_;
    HeldList<IViewEventSink> eventSinks_;
    // The class declares no way to reset the count, so a caller that wants the redraws of one step
    // compares the values before and after it.
    int drawCount_ = 0;
    // Input counts as enabled until it is switched off.
    bool inputEnabled_ = true;
    // Null stands for no cursor set.
    HCURSOR shownCursor_ = nullptr;
    LONG viewAttribute_ = 0;
};

}  // namespace host
