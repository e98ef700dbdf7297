// A stand-in host markup object of any of the host's markup classes: every interface the module
// calls on a markup, answering for each class only the interfaces that class has (a test may
// withhold more). Each call is logged as "Line1.SetLineColor(...)" and can be planned to fail;
// the values given land in a MarkupState that tests and the host program read. Owned by the
// MarkupStore, never freed by Release.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/AnnotationService.h"
#include "host/HostObject.h"
#include "host/markups/MarkupState.h"
#include "host/markups/PartAnchor.h"
#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/MarkupObjects.h"
#include "hostapi/module/MarkupSettings.h"
#include "platform/com/PersistMemory.h"

namespace host {

// One C++ class inherits the interfaces of all markup kinds, and the kind given at construction
// decides at run time which of them QueryInterface hands out. Calls through any interface end in
// the same MarkupState, so methods of different interfaces can write the same field, such as the
// id or the point list. Renderers and the persistence methods then read that state. The host's own
// side uses the non-COM accessors at the top, which reach the state directly, without logging and
// without marking the markup dirty.
class HostMarkup
    : public HostObject<IAnnotationObject3D, IAnnotationEventSource, IAnnotationSelect,
                        IAnnotationAttributes, ILineEnds, ILineEndPoints, IAnnotationPersistOption,
                        IPersistMemory, ITextFont, ITextFrameStyle, IAnchoredAnnotation,
                        IPartAnchors, ICalloutAttributes, ICalloutFrame, IAnnotationPinnote,
                        ITextMarkup, IFloatingTextMarkup, ILineMarkup, IPolylineMarkup,
                        IFreehandMarkup, IRectangleMarkup, IPolygonMarkup, IEllipseMarkup,
                        IInsetImageMarkup, IAnnotationText, IAnnotationState> {
public:
    // Copies the class id and takes the name by value. The kind is fixed here for the life of the
    // object, and the new markup starts out dirty.
    HostMarkup(HostContext& context, MarkupKind kind, std::string name, const CLSID& classId);

    // Read from the state, so a change to State().kind would also change which interfaces the
    // markup answers.
    MarkupKind Kind() const { return state_.kind; }
    // The reference points into the markup and is valid only as long as the markup is.
    const CLSID& ClassId() const { return classId_; }
    // Writing through this reference skips the log, planned failures and dirty_, so IsDirty does
    // not notice such a change. It also gives values that have no setter among the interface
    // methods.
    MarkupState& State() { return state_; }
    const MarkupState& State() const { return state_; }
    // The part anchors handed to an anchored text or callout, in the order given.
    const std::vector<PartAnchor*>& Anchors() const { return anchors_; }
    // Whether the markup answers an interface (its class has it and no test withheld it).
    bool Answers(REFIID iid) const;
    // A test takes an interface away from this markup: QueryInterface then gives E_NOINTERFACE.
    void Withhold(REFIID iid) { withheld_.insert(iid); }
    // The sinks advised on the markup; the host tells them when it deletes the markup itself.
    AnnotationSinkList& Sinks() { return sinks_; }

    // The only place where kind and withheld interfaces are enforced. A pointer obtained earlier
    // keeps working after Withhold, and the setters themselves do not check the kind.
    HRESULT QueryInterface(REFIID iid, void** object) override;

    // IAnnotationEventSource
    HRESULT Advise(IAnnotationEventSink* sink) override;
    // Takes the same sink pointer that was advised; there is no cookie as with COM connection
    // points.
    HRESULT Unadvise(IAnnotationEventSink* sink) override;
    // IAnnotationState: State().editAllowed.
    HRESULT GetEditAllowed(LONG* allowed) override;
    HRESULT SetEditAllowed(LONG allowed) override;
    // IAnnotationSelect
    HRESULT SetSelectState(LONG state) override;
    // Gives back what SetSelectState stored; SetLayerSelected has no influence on it.
    HRESULT GetSelectState(LONG* state) override;
    // Kept in a field of its own, so a markup can be selected through its layer while its own
    // select state says otherwise.
    HRESULT SetLayerSelected(LONG selected) override;
    // IPersistMemory
    HRESULT GetClassID(CLSID* classId) override;
    // S_OK means there are changes and S_FALSE means there are none, as in the COM persistence
    // interfaces.
    HRESULT IsDirty() override;
    HRESULT Load(void* memory, ULONG size) override;
    // Mind the order of the arguments: the flag comes before the size of the memory.
    HRESULT Save(void* memory, BOOL clearDirty, ULONG size) override;
    // The size depends on the present state, as texts, paths and points have variable length. Ask
    // again after any setter and before Save.
    HRESULT GetSizeMax(ULONG* size) override;
    // Back to default values with the same kind; sinks and part anchors are not dropped.
    HRESULT InitNew() override;
    // ITextFrameStyle
    HRESULT SetTextFrameStyle(LONG style) override;
    // The frame style is a different field from the frame shape that SetTextFrameShape stores, so
    // setting one does not show in the other.
    HRESULT GetTextFrameStyle(LONG* style) override;
    // IAnnotationAttributes
    HRESULT SetTextColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetFillColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetSelectColor(FLOAT red, FLOAT green, FLOAT blue) override;
    // The line, edge, fill, text and select colours are five independent fields. This one colours
    // the leader of a callout, whose frame is drawn separately as part of its text.
    HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) override;
    // RenderCallout takes the pen width of its leader from this value, not from the one
    // SetLineUnitWidth stores.
    HRESULT SetLineWidth(FLOAT width) override;
    // The three values are replaced together as one Stipple, so one of them cannot be changed
    // alone. The leader of a callout is stroked with it.
    HRESULT SetLineStipple(LONG style, LONG factor, ULONG pattern) override;
    // Independent of the line stipple: setting one leaves the other as it was.
    HRESULT SetEdgeStipple(LONG style, LONG factor, ULONG pattern) override;
    HRESULT SetEdgeWidth(FLOAT width) override;
    HRESULT SetFillMode(LONG mode) override;
    // The pattern is required: null gives E_POINTER and leaves style and transparency unchanged.
    // Its length is not passed, so the buffer must cover the whole stored pattern.
    HRESULT SetFill(LONG style, FLOAT transparency, const BYTE* stipple) override;
    HRESULT SetTextFrameShape(LONG shape) override;
    HRESULT SetDrawOption(LONG value) override;
    HRESULT SetVisibility(LONG visible) override;
    // Returns the value last given to SetVisibility, or the state's default if there was none.
    HRESULT GetVisibility(LONG* visible) override;
    HRESULT SetViewValue(LONG value) override;
    HOST_UNMODELLED(AttributesReserved3)
    HOST_UNMODELLED(AttributesReserved9)
    HOST_UNMODELLED(AttributesReserved10)
    HOST_UNMODELLED(AttributesReserved11)
    HOST_UNMODELLED(AttributesReserved12)
    HOST_UNMODELLED(AttributesReserved13)
    HOST_UNMODELLED(AttributesReserved14)
    HOST_UNMODELLED(AttributesReserved15)
    HOST_UNMODELLED(AttributesReserved16)
    HOST_UNMODELLED(AttributesReserved17)
    HOST_UNMODELLED(AttributesReserved18)
    HOST_UNMODELLED(AttributesReserved20)
    HOST_UNMODELLED(AttributesReserved21)
    HOST_UNMODELLED(AttributesReserved22)
    HOST_UNMODELLED(AttributesReserved23)
    HOST_UNMODELLED(AttributesReserved24)
    HOST_UNMODELLED(AttributesReserved25)
    HOST_UNMODELLED(AttributesReserved26)
    HOST_UNMODELLED(AttributesReserved27)
    HOST_UNMODELLED(AttributesReserved28)
    HOST_UNMODELLED(AttributesReserved30)
    HOST_UNMODELLED(AttributesReserved32)
    HOST_UNMODELLED(AttributesReserved34)
    HOST_UNMODELLED(AttributesReserved35)
    HOST_UNMODELLED(AttributesReserved36)
    HOST_UNMODELLED(AttributesReserved37)
    HOST_UNMODELLED(AttributesReserved38)
    HOST_UNMODELLED(AttributesReserved40)
    HOST_UNMODELLED(AttributesReserved42)
    HOST_UNMODELLED(AttributesReserved45)
    HOST_UNMODELLED(AttributesReserved46)
    HOST_UNMODELLED(AttributesReserved47)
    // ILineEnds
    HRESULT SetStartStyle(LONG style) override;
    HRESULT SetStartSize(LONG sizeCode) override;
    HRESULT SetEndStyle(LONG style) override;
    HRESULT SetEndSize(LONG sizeCode) override;
    HRESULT SetStartLength(LONG length) override;
    HRESULT SetStartWidth(LONG width) override;
    HRESULT SetEndLength(LONG length) override;
    // Start and end each have their own style, size, length and width, eight fields in all.
    // Nothing is derived from one to another, so a size code does not fill in a length or a width.
    HRESULT SetEndWidth(LONG width) override;
    HOST_UNMODELLED(LineEndsReserved4)
    HOST_UNMODELLED(LineEndsReserved6)
    HOST_UNMODELLED(LineEndsReserved8)
    HOST_UNMODELLED(LineEndsReserved10)
    HOST_UNMODELLED(LineEndsReserved12)
    HOST_UNMODELLED(LineEndsReserved14)
    HOST_UNMODELLED(LineEndsReserved16)
    // ILineEndPoints (line, polyline, freehand)
    HRESULT AddStartPoint(FLOAT x, FLOAT y) override;
    // End points are kept apart from the vertices, in a list of their own, and each call adds two
    // floats: from an empty list, (1, 2) and then (3, 4) give {1, 2, 3, 4}.
    HRESULT AddEndPoint(FLOAT x, FLOAT y) override;
    // ITextFont
    HRESULT SetFont(HFONT font) override;
    // IAnchoredAnnotation
    HRESULT SetAnchorPoint(FLOAT normalizedX, FLOAT normalizedY, FLOAT worldX, FLOAT worldY,
                           FLOAT worldZ) override;
    HRESULT SetViewVectorLength(FLOAT length) override;
    // The bytes are copied and replace the earlier path. Size 0 clears it, and only then may the
    // pointer be null.
    HRESULT SetNodePath(ULONG size, const BYTE* path) override;
    HRESULT GetNodePath(ULONG* size, BYTE* path) override;
    // Stored as three plain fields beside the anchor; it does not mark the markup as anchored,
    // which only SetAnchorPoint does among the setters of this interface.
    HRESULT SetBoxCenter(FLOAT x, FLOAT y, FLOAT z) override;
    HOST_UNMODELLED(AnchoredReserved7)
    // IPartAnchors (the anchors in HostMarkupAnchors.cpp)
    HRESULT GetAnchors(LONG* count, IPartAnchor** anchors) override;
    HRESULT AddAnchor(IPartAnchor* anchor) override;
    // Writes the same id field as SetLine, Place, SetPolylineId and the other methods that take an
    // id, so the last of these calls wins.
    HRESULT SetMarkupId(LONG id) override;
    // IAnnotationText (HostMarkupAnchors.cpp): the markup's text, kept in the ANSI code page
    HRESULT SetText(const WCHAR* text) override;
    HRESULT GetText(ULONG* length, WCHAR* text) override;
    // IAnnotationPersistOption
    HRESULT SetPersistOption(LONG value) override;
    // ICalloutAttributes
    HRESULT SetCalloutValue1(LONG value) override;
    // The methods count from one and the array from zero: this one writes calloutValues[1], and
    // SetCalloutValue5 writes calloutValues[4].
    HRESULT SetCalloutValue2(LONG value) override;
    // Null is stored as an empty id. The id is what a callout displays while its text is empty, so
    // setting a text hides it and clearing the text brings it back.
    HRESULT SetAlphaId(LPCSTR id) override;
    HRESULT SetCalloutValue3(LONG value) override;
    HRESULT SetCalloutValue4(LONG value) override;
    HRESULT SetCalloutValue5(LONG value) override;
    HRESULT SetSymbolValue1(LONG value) override;
    HRESULT SetSymbolValue2(LONG value) override;
    // The symbol values have an array of their own, again shifted by one, so this is
    // symbolValues[2] and not part of the callout values.
    HRESULT SetSymbolValue3(LONG value) override;
    HRESULT SetSymbolExtent1(FLOAT extent) override;
    HRESULT SetSymbolExtent2(FLOAT extent) override;
    HRESULT SetSymbolExtent3(FLOAT extent) override;
    // One unit serves all three extents. It is stored beside them and converts nothing, so extents
    // set earlier keep their numbers when the unit changes.
    HRESULT SetSymbolExtentUnit(LONG unit) override;
    // Resolves the moniker to a local path at the time of the call and keeps only that path; null
    // clears it.
    HRESULT SetSymbolLibrary(IZELDataMoniker* location) override;
    HOST_UNMODELLED(CalloutReserved3)
    HOST_UNMODELLED(CalloutReserved4)
    HOST_UNMODELLED(CalloutReserved5)
    HOST_UNMODELLED(CalloutReserved6)
    HOST_UNMODELLED(CalloutReserved7)
    HOST_UNMODELLED(CalloutReserved8)
    HOST_UNMODELLED(CalloutReserved9)
    HOST_UNMODELLED(CalloutReserved10)
    HOST_UNMODELLED(CalloutReserved11)
    HOST_UNMODELLED(CalloutReserved12)
    HOST_UNMODELLED(CalloutReserved13)
    HOST_UNMODELLED(CalloutReserved14)
    HOST_UNMODELLED(CalloutReserved15)
    HOST_UNMODELLED(CalloutReserved16)
    HOST_UNMODELLED(CalloutReserved17)
    HOST_UNMODELLED(CalloutReserved18)
    HOST_UNMODELLED(CalloutReserved19)
    HOST_UNMODELLED(CalloutReserved20)
    HOST_UNMODELLED(CalloutReserved21)
    HOST_UNMODELLED(CalloutReserved22)
    HOST_UNMODELLED(CalloutReserved23)
    HOST_UNMODELLED(CalloutReserved24)
    HOST_UNMODELLED(CalloutReserved25)
    HOST_UNMODELLED(CalloutReserved26)
    HOST_UNMODELLED(CalloutReserved27)
    HOST_UNMODELLED(CalloutReserved28)
    HOST_UNMODELLED(CalloutReserved29)
    HOST_UNMODELLED(CalloutReserved30)
    HOST_UNMODELLED(CalloutReserved31)
    HOST_UNMODELLED(CalloutReserved32)
    HOST_UNMODELLED(CalloutReserved33)
    HOST_UNMODELLED(CalloutReserved34)
    HOST_UNMODELLED(CalloutReserved35)
    HOST_UNMODELLED(CalloutReserved36)
    HOST_UNMODELLED(CalloutReserved37)
    HOST_UNMODELLED(CalloutReserved38)
    HOST_UNMODELLED(CalloutReserved39)
    HOST_UNMODELLED(CalloutReserved40)
    HOST_UNMODELLED(CalloutReserved41)
    HOST_UNMODELLED(CalloutReserved42)
    HOST_UNMODELLED(CalloutReserved43)
    HOST_UNMODELLED(CalloutReserved44)
    HOST_UNMODELLED(CalloutReserved45)
    HOST_UNMODELLED(CalloutReserved46)
    HOST_UNMODELLED(CalloutReserved47)
    HOST_UNMODELLED(CalloutReserved48)
    HOST_UNMODELLED(CalloutReserved49)
    HOST_UNMODELLED(CalloutReserved50)
    HOST_UNMODELLED(CalloutReserved51)
    HOST_UNMODELLED(CalloutReserved52)
    HOST_UNMODELLED(CalloutReserved53)
    HOST_UNMODELLED(CalloutReserved54)
    HOST_UNMODELLED(CalloutReserved55)
    HOST_UNMODELLED(CalloutReserved56)
    HOST_UNMODELLED(CalloutReserved57)
    HOST_UNMODELLED(CalloutReserved58)
    HOST_UNMODELLED(CalloutReserved59)
    HOST_UNMODELLED(CalloutReserved61)
    HOST_UNMODELLED(CalloutReserved63)
    HOST_UNMODELLED(CalloutReserved65)
    HOST_UNMODELLED(CalloutReserved67)
    HOST_UNMODELLED(CalloutReserved69)
    HOST_UNMODELLED(CalloutReserved71)
    HOST_UNMODELLED(CalloutReserved73)
    HOST_UNMODELLED(CalloutReserved75)
    HOST_UNMODELLED(CalloutReserved77)
    HOST_UNMODELLED(CalloutReserved79)
    HOST_UNMODELLED(CalloutReserved81)
    HOST_UNMODELLED(CalloutReserved83)
    HOST_UNMODELLED(CalloutReserved85)
    // ICalloutFrame
    HRESULT SetFrameOption(LONG value) override;
    // Width and unit are stored together without conversion, in fields separate from SetLineWidth,
    // so neither call overrides the other.
    HRESULT SetLineUnitWidth(FLOAT width, LONG unit) override;
    // The counterpart for the edge, with its own width and unit; SetEdgeWidth is not affected.
    HRESULT SetEdgeUnitWidth(FLOAT width, LONG unit) override;
    HRESULT SetFrameSizeMode(LONG mode) override;
    HRESULT SetFrameSize1(FLOAT size) override;
    HRESULT SetFrameSize2(FLOAT size) override;
    // Applies to both frame sizes, which are stored as given and not rescaled when the unit
    // changes.
    HRESULT SetFrameSizeUnit(LONG unit) override;
    HOST_UNMODELLED(FrameReserved3)
    HOST_UNMODELLED(FrameReserved5)
    HOST_UNMODELLED(FrameReserved6)
    HOST_UNMODELLED(FrameReserved7)
    HOST_UNMODELLED(FrameReserved9)
    HOST_UNMODELLED(FrameReserved11)
    HOST_UNMODELLED(FrameReserved13)
    HOST_UNMODELLED(FrameReserved15)
    HOST_UNMODELLED(FrameReserved17)
    // IAnnotationPinnote
    HRESULT GetAnchorMode(LONG* mode) override;
    HOST_UNMODELLED(PinnoteReserved3)
    HOST_UNMODELLED(PinnoteReserved4)
    HOST_UNMODELLED(PinnoteReserved5)
    HOST_UNMODELLED(PinnoteReserved6)
    HOST_UNMODELLED(PinnoteReserved7)
    HOST_UNMODELLED(PinnoteReserved8)
    HOST_UNMODELLED(PinnoteReserved9)
    HOST_UNMODELLED(PinnoteReserved10)
    // ITextMarkup
    HRESULT SetTextOption(LONG value) override;
    HOST_UNMODELLED(TextReserved3)
    HOST_UNMODELLED(TextReserved4)
    HOST_UNMODELLED(TextReserved5)
    HOST_UNMODELLED(TextReserved6)
    HOST_UNMODELLED(TextReserved7)
    HOST_UNMODELLED(TextReserved8)
    HOST_UNMODELLED(TextReserved9)
    HOST_UNMODELLED(TextReserved10)
    HOST_UNMODELLED(TextReserved11)
    // IFloatingTextMarkup
    HRESULT Place(LONG markupId, FLOAT x, FLOAT y, LONG reserved1, LONG reserved2, LONG reserved3,
                  LPCSTR text) override;
    HOST_UNMODELLED(FloatingReserved3)
    HOST_UNMODELLED(FloatingReserved4)
    HOST_UNMODELLED(FloatingReserved5)
    HOST_UNMODELLED(FloatingReserved6)
    HOST_UNMODELLED(FloatingReserved7)
    HOST_UNMODELLED(FloatingReserved8)
    HOST_UNMODELLED(FloatingReserved9)
    // ILineMarkup, IPolylineMarkup, IFreehandMarkup: the id and the points, appended in order.
    HRESULT SetLine(LONG markupId, FLOAT x0, FLOAT y0, FLOAT x1, FLOAT y1, LONG reserved1,
                    LONG reserved2, LONG reserved3, LONG reserved4, LONG reserved5,
                    LONG reserved6) override;
    // Sets the id only. Vertices already added stay, so calling it again does not start a new
    // polyline; InitNew is what empties the list.
    HRESULT SetPolylineId(LONG markupId) override;
    // Appends x and then y to the point list shared by all the shapes. Vertices must arrive in
    // drawing order, since nothing sorts them or drops duplicates.
    HRESULT AddPolylineVertex(FLOAT x, FLOAT y) override;
    HRESULT SetFreehandId(LONG markupId) override;
    // Fills the same list as AddPolylineVertex. The two do not mix in practice, because a markup
    // answers only the interface of its own kind.
    HRESULT AddFreehandVertex(FLOAT x, FLOAT y) override;
    HOST_UNMODELLED(LineReserved3)
    HOST_UNMODELLED(LineReserved4)
    HOST_UNMODELLED(LineReserved5)
    HOST_UNMODELLED(LineReserved6)
    HOST_UNMODELLED(LineReserved7)
    HOST_UNMODELLED(LineReserved8)
    HOST_UNMODELLED(LineReserved9)
    HOST_UNMODELLED(PolylineReserved3)
    HOST_UNMODELLED(PolylineReserved4)
    HOST_UNMODELLED(PolylineReserved5)
    HOST_UNMODELLED(PolylineReserved6)
    HOST_UNMODELLED(PolylineReserved7)
    HOST_UNMODELLED(PolylineReserved8)
    HOST_UNMODELLED(PolylineReserved9)
    HOST_UNMODELLED(FreehandReserved3)
    HOST_UNMODELLED(FreehandReserved4)
    HOST_UNMODELLED(FreehandReserved5)
    HOST_UNMODELLED(FreehandReserved6)
    HOST_UNMODELLED(FreehandReserved7)
    HOST_UNMODELLED(FreehandReserved8)
    HOST_UNMODELLED(FreehandReserved9)
    // IRectangleMarkup, IPolygonMarkup, IEllipseMarkup, IInsetImageMarkup: the id and the shape
    // values; the points appended in order.
    HRESULT SetRectangle(LONG markupId, LONG square) override;
    // Corners are appended without counting them, so the caller is responsible for giving the
    // right number. The square flag of SetRectangle is only stored and does not adjust them.
    HRESULT AddRectangleCorner(FLOAT x, FLOAT y) override;
    HRESULT SetPolygonId(LONG markupId) override;
    // Added in order like the vertices of a polyline; the first vertex is not repeated by this
    // method to close the outline.
    HRESULT AddPolygonVertex(FLOAT x, FLOAT y) override;
    HRESULT SetEllipse(LONG markupId, LONG circle, DOUBLE value, DOUBLE radiusX,
                       DOUBLE radiusY) override;
    // The first point given is the centre and the later ones form the outline. RenderEllipse draws
    // nothing with fewer than three outline points, so at least four calls are needed. It works
    // from these points alone, not from the radii given to SetEllipse.
    HRESULT AddEllipsePoint(FLOAT x, FLOAT y) override;
    // The wide path is converted to the ANSI code page before it is logged and stored. Null, or a
    // path that cannot be converted, leaves an empty path and still succeeds.
    HRESULT SetInsetImage(LONG markupId, LPCWSTR path) override;
    HRESULT AddInsetImageCorner(FLOAT x, FLOAT y) override;
    HOST_UNMODELLED(RectangleReserved3)
    HOST_UNMODELLED(RectangleReserved4)
    HOST_UNMODELLED(RectangleReserved5)
    HOST_UNMODELLED(RectangleReserved6)
    HOST_UNMODELLED(RectangleReserved7)
    HOST_UNMODELLED(RectangleReserved8)
    HOST_UNMODELLED(RectangleReserved9)
    HOST_UNMODELLED(PolygonReserved3)
    HOST_UNMODELLED(PolygonReserved4)
    HOST_UNMODELLED(PolygonReserved5)
    HOST_UNMODELLED(PolygonReserved6)
    HOST_UNMODELLED(PolygonReserved7)
    HOST_UNMODELLED(PolygonReserved8)
    HOST_UNMODELLED(PolygonReserved9)
    HOST_UNMODELLED(EllipseReserved3)
    HOST_UNMODELLED(EllipseReserved4)
    HOST_UNMODELLED(EllipseReserved5)
    HOST_UNMODELLED(EllipseReserved6)
    HOST_UNMODELLED(EllipseReserved7)
    HOST_UNMODELLED(EllipseReserved8)
    HOST_UNMODELLED(EllipseReserved9)
    HOST_UNMODELLED(InsetImageReserved3)
    HOST_UNMODELLED(InsetImageReserved4)
    HOST_UNMODELLED(InsetImageReserved5)
    HOST_UNMODELLED(InsetImageReserved6)
    HOST_UNMODELLED(InsetImageReserved7)
    HOST_UNMODELLED(InsetImageReserved8)
    HOST_UNMODELLED(InsetImageReserved9)

private:
    // A copy, so the CLSID passed to the constructor need not outlive the markup.
    CLSID classId_;
    // The only store behind the setters, and the part that Save encodes. What lies outside it,
    // such as sinks and withheld interfaces, is neither saved nor reset by InitNew.
    MarkupState state_;
    // IID has no built-in ordering, so this set depends on one being declared in the included
    // headers. The class offers no way to give an interface back once it is withheld.
    std::set<IID> withheld_;
    // Built with the object's name, which is available because the base class is constructed
    // before any member.
    AnnotationSinkList sinks_;
    std::vector<PartAnchor*> anchors_;  // the host's own, not counted
    // Starts true, so a markup that was never saved reports changes even before its first setter
    // call.
    bool dirty_ = true;
};

}  // namespace host
