// The interfaces of the host's markup objects (text, floating text, line, polyline, freehand,
// rectangle, polygon, ellipse, inset image, callout) that the module calls: drawing attributes,
// line ends, font, anchors, persistence options and the callout values. Slots count from 0 (slot 3
// is the first after IUnknown's three); the host names only some slots, the others are
// placeholders named Reserved with their slot number, so every named one sits where the host has
// it. Colours are three floats from 0 to 1 (red, green, blue).
#pragma once

#include "hostapi/Com.h"
#include "hostapi/Monikers.h"
#include "hostapi/host/ChosenInterfaceIds.h"
#include "platform/gdi/GdiHandles.h"

// One anchor of a multi-anchored markup (an anchored text or callout): the node it is anchored
// to as the model's path bytes, whether it is shown, and its point in the model.
struct IPartAnchor : IUnknown {
    virtual HRESULT SetVisibility(BOOL visible) = 0;   // slot 3
    virtual HRESULT GetVisibility(BOOL* visible) = 0;  // slot 4
    virtual HRESULT AnchorReserved5() = 0;
    virtual HRESULT GetPoint(FLOAT* x, FLOAT* y, FLOAT* z) = 0;  // slot 6
    virtual HRESULT AnchorReserved7() = 0;
    virtual HRESULT AnchorReserved8() = 0;
    virtual HRESULT SetPoint(FLOAT x, FLOAT y, FLOAT z) = 0;  // slot 9
    virtual HRESULT AnchorReserved10() = 0;
    virtual HRESULT AnchorReserved11() = 0;
    virtual HRESULT AnchorReserved12() = 0;
    virtual HRESULT AnchorReserved13() = 0;
    virtual HRESULT AnchorReserved14() = 0;
    virtual HRESULT AnchorReserved15() = 0;
    virtual HRESULT AnchorReserved16() = 0;
    virtual HRESULT SetNodePath(ULONG size, const BYTE* path) = 0;  // slot 17
    // Slot 18: two-call: a null path gives the size; a size smaller than the path gives
    // E_INVALIDARG with the size needed.
    virtual HRESULT GetNodePath(ULONG* size, BYTE* path) = 0;

protected:
    ~IPartAnchor() = default;
};
DECLARE_INTERFACE_ID(IPartAnchor, hostapi::chosen::kPartAnchor);

// The bytes a part anchor keeps of the part instance it was made on (the instance's
// IPersistMemory form), queried from the anchor.
struct IByteBlob : IUnknown {
    virtual HRESULT SetBytes(ULONG size, const BYTE* bytes) = 0;  // slot 3: a copy is kept
    // Slot 4: two-call: null bytes give the size; a size smaller than the bytes gives
    // E_INVALIDARG with the size needed.
    virtual HRESULT GetBytes(ULONG* size, BYTE* bytes) = 0;

protected:
    ~IByteBlob() = default;
};
DECLARE_INTERFACE_ID(IByteBlob, hostapi::chosen::kByteBlob);

// The text of a text markup or callout as wide text.
struct IAnnotationText : IUnknown {
    virtual HRESULT SetText(const WCHAR* text) = 0;  // slot 3: null gives no text
    // Slot 4: two-call: a null text gives the length in characters without the terminator; with a
    // text, *length is the room in characters, terminator included (E_INVALIDARG when it is not
    // above the length), and comes back as the length.
    virtual HRESULT GetText(ULONG* length, WCHAR* text) = 0;

protected:
    ~IAnnotationText() = default;
};
DECLARE_INTERFACE_ID(IAnnotationText, hostapi::chosen::kAnnotationText);

// The drawing attributes every host markup answers.
struct IAnnotationAttributes : IUnknown {
    virtual HRESULT AttributesReserved3() = 0;
    virtual HRESULT SetTextColor(FLOAT red, FLOAT green, FLOAT blue) = 0;    // slot 4
    virtual HRESULT SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) = 0;    // slot 5
    virtual HRESULT SetFillColor(FLOAT red, FLOAT green, FLOAT blue) = 0;    // slot 6
    virtual HRESULT SetSelectColor(FLOAT red, FLOAT green, FLOAT blue) = 0;  // slot 7
    virtual HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) = 0;    // slot 8
    virtual HRESULT AttributesReserved9() = 0;
    virtual HRESULT AttributesReserved10() = 0;
    virtual HRESULT AttributesReserved11() = 0;
    virtual HRESULT AttributesReserved12() = 0;
    virtual HRESULT AttributesReserved13() = 0;
    virtual HRESULT AttributesReserved14() = 0;
    virtual HRESULT AttributesReserved15() = 0;
    virtual HRESULT AttributesReserved16() = 0;
    virtual HRESULT AttributesReserved17() = 0;
    virtual HRESULT AttributesReserved18() = 0;
    virtual HRESULT SetLineWidth(FLOAT width) = 0;  // slot 19
    virtual HRESULT AttributesReserved20() = 0;
    virtual HRESULT AttributesReserved21() = 0;
    virtual HRESULT AttributesReserved22() = 0;
    virtual HRESULT AttributesReserved23() = 0;
    virtual HRESULT AttributesReserved24() = 0;
    virtual HRESULT AttributesReserved25() = 0;
    virtual HRESULT AttributesReserved26() = 0;
    virtual HRESULT AttributesReserved27() = 0;
    virtual HRESULT AttributesReserved28() = 0;
    virtual HRESULT SetLineStipple(LONG style, LONG factor,
                                   ULONG pattern) = 0;  // slot 29: the 16-bit pattern in 32 bits
    virtual HRESULT AttributesReserved30() = 0;
    virtual HRESULT SetEdgeStipple(LONG style, LONG factor, ULONG pattern) = 0;  // slot 31
    virtual HRESULT AttributesReserved32() = 0;
    virtual HRESULT SetEdgeWidth(FLOAT width) = 0;  // slot 33
    virtual HRESULT AttributesReserved34() = 0;
    virtual HRESULT AttributesReserved35() = 0;
    virtual HRESULT AttributesReserved36() = 0;
    virtual HRESULT AttributesReserved37() = 0;
    virtual HRESULT AttributesReserved38() = 0;
    virtual HRESULT SetFillMode(LONG mode) = 0;  // slot 39: 1 filled
    virtual HRESULT AttributesReserved40() = 0;
    virtual HRESULT SetFill(LONG style, FLOAT transparency,
                            const BYTE* stipple) = 0;  // slot 41: 128 stipple bytes
    virtual HRESULT AttributesReserved42() = 0;
    virtual HRESULT SetTextFrameShape(LONG shape) = 0;  // slot 43: 0 none, 1 rectangle, 2 circle
    virtual HRESULT SetDrawOption(LONG value) = 0;      // slot 44: the host's own meaning
    virtual HRESULT AttributesReserved45() = 0;
    virtual HRESULT AttributesReserved46() = 0;
    virtual HRESULT AttributesReserved47() = 0;
    virtual HRESULT SetVisibility(LONG visible) = 0;   // slot 48
    virtual HRESULT GetVisibility(LONG* visible) = 0;  // slot 49
    virtual HRESULT SetViewValue(
        LONG value) = 0;  // slot 50: the value the view's IViewAttribute gives

protected:
    ~IAnnotationAttributes() = default;
};
DECLARE_INTERFACE_ID(IAnnotationAttributes, "820CA4D5-A649-11D1-9202-006097D41DAE");

// The decorations at a markup's line ends, queried from its attributes.
struct ILineEnds : IUnknown {
    virtual HRESULT SetStartStyle(LONG style) = 0;  // slot 3
    virtual HRESULT LineEndsReserved4() = 0;
    virtual HRESULT SetStartSize(LONG sizeCode) = 0;  // slot 5
    virtual HRESULT LineEndsReserved6() = 0;
    virtual HRESULT SetEndStyle(LONG style) = 0;  // slot 7
    virtual HRESULT LineEndsReserved8() = 0;
    virtual HRESULT SetEndSize(LONG sizeCode) = 0;  // slot 9
    virtual HRESULT LineEndsReserved10() = 0;
    virtual HRESULT SetStartLength(LONG length) = 0;  // slot 11
    virtual HRESULT LineEndsReserved12() = 0;
    virtual HRESULT SetStartWidth(LONG width) = 0;  // slot 13
    virtual HRESULT LineEndsReserved14() = 0;
    virtual HRESULT SetEndLength(LONG length) = 0;  // slot 15
    virtual HRESULT LineEndsReserved16() = 0;
    virtual HRESULT SetEndWidth(LONG width) = 0;  // slot 17

protected:
    ~ILineEnds() = default;
};
DECLARE_INTERFACE_ID(ILineEnds, "4889A214-809D-11D3-A4D6-00105A1B062B");

// The decoration points of a line, polyline or freehand markup, handed over one by one in
// normalized view coordinates when the stroke is finished; the markup draws its decorations
// from them.
struct ILineEndPoints : IUnknown {
    virtual HRESULT AddStartPoint(FLOAT x, FLOAT y) = 0;  // slot 3
    virtual HRESULT AddEndPoint(FLOAT x, FLOAT y) = 0;    // slot 4

protected:
    ~ILineEndPoints() = default;
};
DECLARE_INTERFACE_ID(ILineEndPoints, "4889A21A-809D-11D3-A4D6-00105A1B062B");

// The font of a text markup.
struct ITextFont : IUnknown {
    virtual HRESULT SetFont(
        HFONT font) = 0;  // slot 3: the markup keeps its own copy; the caller deletes the handle

protected:
    ~ITextFont() = default;
};
DECLARE_INTERFACE_ID(ITextFont, "73E833E3-3317-11D4-9F65-00105A1B03FD");

// A markup anchored to one part of the model.
struct IAnchoredAnnotation : IUnknown {
    virtual HRESULT SetAnchorPoint(FLOAT normalizedX, FLOAT normalizedY, FLOAT worldX, FLOAT worldY,
                                   FLOAT worldZ) = 0;       // slot 3
    virtual HRESULT SetViewVectorLength(FLOAT length) = 0;  // slot 4
    virtual HRESULT SetNodePath(ULONG size,
                                const BYTE* path) = 0;  // slot 5: the anchor node's path bytes
    virtual HRESULT GetNodePath(ULONG* size,
                                BYTE* path) = 0;  // slot 6: two-call: a null path gives the size
    virtual HRESULT AnchoredReserved7() = 0;
    virtual HRESULT SetBoxCenter(FLOAT x, FLOAT y,
                                 FLOAT z) = 0;  // slot 8: the centre of the anchor part's box

protected:
    ~IAnchoredAnnotation() = default;
};
DECLARE_INTERFACE_ID(IAnchoredAnnotation, "1BF436B1-F64E-11D2-A4C1-00105A1B062B");

// The part anchors of an anchored text or callout.
struct IPartAnchors : IUnknown {
    virtual HRESULT GetAnchors(
        LONG* count, IPartAnchor** anchors) = 0;  // slot 3: two-call; the anchors come referenced
    virtual HRESULT AddAnchor(IPartAnchor* anchor) = 0;  // slot 4
    virtual HRESULT SetMarkupId(LONG id) = 0;            // slot 5

protected:
    ~IPartAnchors() = default;
};
DECLARE_INTERFACE_ID(IPartAnchors, "D9424C29-6FC3-11D5-A4FB-00105A1B062B");

// Whether the host keeps a markup with the view's own state.
struct IAnnotationPersistOption : IUnknown {
    virtual HRESULT SetPersistOption(LONG value) = 0;  // slot 3

protected:
    ~IAnnotationPersistOption() = default;
};
DECLARE_INTERFACE_ID(IAnnotationPersistOption, "05883C32-A65C-11D2-9F48-00105A1B03FD");

// The callout and symbol values of a callout.
struct ICalloutAttributes : IUnknown {
    virtual HRESULT CalloutReserved3() = 0;
    virtual HRESULT CalloutReserved4() = 0;
    virtual HRESULT CalloutReserved5() = 0;
    virtual HRESULT CalloutReserved6() = 0;
    virtual HRESULT CalloutReserved7() = 0;
    virtual HRESULT CalloutReserved8() = 0;
    virtual HRESULT CalloutReserved9() = 0;
    virtual HRESULT CalloutReserved10() = 0;
    virtual HRESULT CalloutReserved11() = 0;
    virtual HRESULT CalloutReserved12() = 0;
    virtual HRESULT CalloutReserved13() = 0;
    virtual HRESULT CalloutReserved14() = 0;
    virtual HRESULT CalloutReserved15() = 0;
    virtual HRESULT CalloutReserved16() = 0;
    virtual HRESULT CalloutReserved17() = 0;
    virtual HRESULT CalloutReserved18() = 0;
    virtual HRESULT CalloutReserved19() = 0;
    virtual HRESULT CalloutReserved20() = 0;
    virtual HRESULT CalloutReserved21() = 0;
    virtual HRESULT CalloutReserved22() = 0;
    virtual HRESULT CalloutReserved23() = 0;
    virtual HRESULT CalloutReserved24() = 0;
    virtual HRESULT CalloutReserved25() = 0;
    virtual HRESULT CalloutReserved26() = 0;
    virtual HRESULT CalloutReserved27() = 0;
    virtual HRESULT CalloutReserved28() = 0;
    virtual HRESULT CalloutReserved29() = 0;
    virtual HRESULT CalloutReserved30() = 0;
    virtual HRESULT CalloutReserved31() = 0;
    virtual HRESULT CalloutReserved32() = 0;
    virtual HRESULT CalloutReserved33() = 0;
    virtual HRESULT CalloutReserved34() = 0;
    virtual HRESULT CalloutReserved35() = 0;
    virtual HRESULT CalloutReserved36() = 0;
    virtual HRESULT CalloutReserved37() = 0;
    virtual HRESULT CalloutReserved38() = 0;
    virtual HRESULT CalloutReserved39() = 0;
    virtual HRESULT CalloutReserved40() = 0;
    virtual HRESULT CalloutReserved41() = 0;
    virtual HRESULT CalloutReserved42() = 0;
    virtual HRESULT CalloutReserved43() = 0;
    virtual HRESULT CalloutReserved44() = 0;
    virtual HRESULT CalloutReserved45() = 0;
    virtual HRESULT CalloutReserved46() = 0;
    virtual HRESULT CalloutReserved47() = 0;
    virtual HRESULT CalloutReserved48() = 0;
    virtual HRESULT CalloutReserved49() = 0;
    virtual HRESULT CalloutReserved50() = 0;
    virtual HRESULT CalloutReserved51() = 0;
    virtual HRESULT CalloutReserved52() = 0;
    virtual HRESULT CalloutReserved53() = 0;
    virtual HRESULT CalloutReserved54() = 0;
    virtual HRESULT CalloutReserved55() = 0;
    virtual HRESULT CalloutReserved56() = 0;
    virtual HRESULT CalloutReserved57() = 0;
    virtual HRESULT CalloutReserved58() = 0;
    virtual HRESULT CalloutReserved59() = 0;
    virtual HRESULT SetCalloutValue1(LONG value) = 0;  // slot 60
    virtual HRESULT CalloutReserved61() = 0;
    virtual HRESULT SetCalloutValue2(LONG value) = 0;  // slot 62
    virtual HRESULT CalloutReserved63() = 0;
    virtual HRESULT SetAlphaId(LPCSTR id) = 0;  // slot 64: the next alphabetic callout id, 8-bit
    virtual HRESULT CalloutReserved65() = 0;
    virtual HRESULT SetCalloutValue3(LONG value) = 0;  // slot 66
    virtual HRESULT CalloutReserved67() = 0;
    virtual HRESULT SetCalloutValue4(LONG value) = 0;  // slot 68
    virtual HRESULT CalloutReserved69() = 0;
    virtual HRESULT SetCalloutValue5(LONG value) = 0;  // slot 70
    virtual HRESULT CalloutReserved71() = 0;
    virtual HRESULT SetSymbolValue1(LONG value) = 0;  // slot 72
    virtual HRESULT CalloutReserved73() = 0;
    virtual HRESULT SetSymbolValue2(LONG value) = 0;  // slot 74
    virtual HRESULT CalloutReserved75() = 0;
    virtual HRESULT SetSymbolValue3(LONG value) = 0;  // slot 76
    virtual HRESULT CalloutReserved77() = 0;
    virtual HRESULT SetSymbolExtent1(FLOAT extent) = 0;  // slot 78
    virtual HRESULT CalloutReserved79() = 0;
    virtual HRESULT SetSymbolExtent2(FLOAT extent) = 0;  // slot 80
    virtual HRESULT CalloutReserved81() = 0;
    virtual HRESULT SetSymbolExtent3(FLOAT extent) = 0;  // slot 82
    virtual HRESULT CalloutReserved83() = 0;
    virtual HRESULT SetSymbolExtentUnit(LONG unit) = 0;  // slot 84
    virtual HRESULT CalloutReserved85() = 0;
    virtual HRESULT SetSymbolLibrary(IZELDataMoniker* location) = 0;  // slot 86

protected:
    ~ICalloutAttributes() = default;
};
DECLARE_INTERFACE_ID(ICalloutAttributes, "6A178A75-6951-40D3-AC2F-EE63DAE4D1E0");

// The frame of a callout, queried from its attributes.
struct ICalloutFrame : IUnknown {
    virtual HRESULT FrameReserved3() = 0;
    virtual HRESULT SetFrameOption(LONG value) = 0;  // slot 4: the host's own meaning
    virtual HRESULT FrameReserved5() = 0;
    virtual HRESULT FrameReserved6() = 0;
    virtual HRESULT FrameReserved7() = 0;
    virtual HRESULT SetLineUnitWidth(FLOAT width, LONG unit) = 0;  // slot 8
    virtual HRESULT FrameReserved9() = 0;
    virtual HRESULT SetEdgeUnitWidth(FLOAT width, LONG unit) = 0;  // slot 10
    virtual HRESULT FrameReserved11() = 0;
    virtual HRESULT SetFrameSizeMode(LONG mode) = 0;  // slot 12
    virtual HRESULT FrameReserved13() = 0;
    virtual HRESULT SetFrameSize1(FLOAT size) = 0;  // slot 14
    virtual HRESULT FrameReserved15() = 0;
    virtual HRESULT SetFrameSize2(FLOAT size) = 0;  // slot 16
    virtual HRESULT FrameReserved17() = 0;
    virtual HRESULT SetFrameSizeUnit(LONG unit) = 0;  // slot 18

protected:
    ~ICalloutFrame() = default;
};
DECLARE_INTERFACE_ID(ICalloutFrame, "E52BF765-69DA-4D3E-9AFA-B96A6FD1F4F6");

// Whether a markup may be edited: the layers' edit permission sets it, and the undo history
// leaves a markup that forbids editing as it is.
struct IAnnotationState : IUnknown {
    virtual HRESULT GetEditAllowed(LONG* allowed) = 0;  // slot 3
    virtual HRESULT SetEditAllowed(LONG allowed) = 0;   // slot 4

protected:
    ~IAnnotationState() = default;
};
DECLARE_INTERFACE_ID(IAnnotationState, hostapi::chosen::kAnnotationState);

// A callout: a markup that answers this is kept with the callouts.
struct IAnnotationPinnote : IUnknown {
    virtual HRESULT PinnoteReserved3() = 0;
    virtual HRESULT PinnoteReserved4() = 0;
    virtual HRESULT PinnoteReserved5() = 0;
    virtual HRESULT PinnoteReserved6() = 0;
    virtual HRESULT PinnoteReserved7() = 0;
    virtual HRESULT PinnoteReserved8() = 0;
    virtual HRESULT PinnoteReserved9() = 0;
    virtual HRESULT PinnoteReserved10() = 0;
    virtual HRESULT GetAnchorMode(LONG* mode) = 0;  // slot 11: CLMD_ANCHOR_MODE 1 when anchored

protected:
    ~IAnnotationPinnote() = default;
};
DECLARE_INTERFACE_ID(IAnnotationPinnote, hostapi::chosen::kAnnotationPinnote);

// An anchored text (or a callout's text part).
struct ITextMarkup : IUnknown {
    virtual HRESULT TextReserved3() = 0;
    virtual HRESULT TextReserved4() = 0;
    virtual HRESULT TextReserved5() = 0;
    virtual HRESULT TextReserved6() = 0;
    virtual HRESULT TextReserved7() = 0;
    virtual HRESULT TextReserved8() = 0;
    virtual HRESULT TextReserved9() = 0;
    virtual HRESULT TextReserved10() = 0;
    virtual HRESULT TextReserved11() = 0;
    virtual HRESULT SetTextOption(LONG value) = 0;  // slot 12

protected:
    ~ITextMarkup() = default;
};
DECLARE_INTERFACE_ID(ITextMarkup, "AB765AB2-9414-11D1-91F2-006097D41DAE");

// A text floating on the view.
struct IFloatingTextMarkup : IUnknown {
    virtual HRESULT FloatingReserved3() = 0;
    virtual HRESULT FloatingReserved4() = 0;
    virtual HRESULT FloatingReserved5() = 0;
    virtual HRESULT FloatingReserved6() = 0;
    virtual HRESULT FloatingReserved7() = 0;
    virtual HRESULT FloatingReserved8() = 0;
    virtual HRESULT FloatingReserved9() = 0;
    virtual HRESULT Place(LONG markupId, FLOAT x, FLOAT y, LONG reserved1, LONG reserved2,
                          LONG reserved3,
                          LPCSTR text) = 0;         // slot 10: normalized view point, 8-bit text
    virtual HRESULT SetTextOption(LONG value) = 0;  // slot 11

protected:
    ~IFloatingTextMarkup() = default;
};
DECLARE_INTERFACE_ID(IFloatingTextMarkup, hostapi::chosen::kFloatingTextMarkup);
// The shape interfaces the drawing tools ask a new markup for: slot 10 takes the markup id (and
// a line's two end points), slot 11 adds one vertex; points are normalized view coordinates.
// The closed shapes' geometry methods arrive with their tools.
struct ILineMarkup : IUnknown {
    virtual HRESULT LineReserved3() = 0;
    virtual HRESULT LineReserved4() = 0;
    virtual HRESULT LineReserved5() = 0;
    virtual HRESULT LineReserved6() = 0;
    virtual HRESULT LineReserved7() = 0;
    virtual HRESULT LineReserved8() = 0;
    virtual HRESULT LineReserved9() = 0;
    // Slot 10: the id and both end points; the six values after them are the host's own and
    // the module passes zeros.
    virtual HRESULT SetLine(LONG markupId, FLOAT x0, FLOAT y0, FLOAT x1, FLOAT y1, LONG reserved1,
                            LONG reserved2, LONG reserved3, LONG reserved4, LONG reserved5,
                            LONG reserved6) = 0;

protected:
    ~ILineMarkup() = default;
};
DECLARE_INTERFACE_ID(ILineMarkup, "CA3F7992-7F37-11D2-A4AC-00105A1B062B");
struct IPolylineMarkup : IUnknown {
    virtual HRESULT PolylineReserved3() = 0;
    virtual HRESULT PolylineReserved4() = 0;
    virtual HRESULT PolylineReserved5() = 0;
    virtual HRESULT PolylineReserved6() = 0;
    virtual HRESULT PolylineReserved7() = 0;
    virtual HRESULT PolylineReserved8() = 0;
    virtual HRESULT PolylineReserved9() = 0;
    virtual HRESULT SetPolylineId(LONG markupId) = 0;         // slot 10
    virtual HRESULT AddPolylineVertex(FLOAT x, FLOAT y) = 0;  // slot 11

protected:
    ~IPolylineMarkup() = default;
};
DECLARE_INTERFACE_ID(IPolylineMarkup, "9E5E74B5-8DD3-11D2-A4AF-00105A1B062B");
struct IFreehandMarkup : IUnknown {
    virtual HRESULT FreehandReserved3() = 0;
    virtual HRESULT FreehandReserved4() = 0;
    virtual HRESULT FreehandReserved5() = 0;
    virtual HRESULT FreehandReserved6() = 0;
    virtual HRESULT FreehandReserved7() = 0;
    virtual HRESULT FreehandReserved8() = 0;
    virtual HRESULT FreehandReserved9() = 0;
    virtual HRESULT SetFreehandId(LONG markupId) = 0;         // slot 10
    virtual HRESULT AddFreehandVertex(FLOAT x, FLOAT y) = 0;  // slot 11

protected:
    ~IFreehandMarkup() = default;
};
DECLARE_INTERFACE_ID(IFreehandMarkup, "9E5E74B3-8DD3-11D2-A4AF-00105A1B062B");
// The closed shapes' interfaces: slot 10 takes the markup id and the shape's values, slot 11
// adds one vertex in normalized view coordinates.
struct IRectangleMarkup : IUnknown {
    virtual HRESULT RectangleReserved3() = 0;
    virtual HRESULT RectangleReserved4() = 0;
    virtual HRESULT RectangleReserved5() = 0;
    virtual HRESULT RectangleReserved6() = 0;
    virtual HRESULT RectangleReserved7() = 0;
    virtual HRESULT RectangleReserved8() = 0;
    virtual HRESULT RectangleReserved9() = 0;
    virtual HRESULT SetRectangle(LONG markupId, LONG square) = 0;  // slot 10: square 1 with Shift
    virtual HRESULT AddRectangleCorner(FLOAT x, FLOAT y) = 0;      // slot 11

protected:
    ~IRectangleMarkup() = default;
};
DECLARE_INTERFACE_ID(IRectangleMarkup, "9E5E74B1-8DD3-11D2-A4AF-00105A1B062B");
struct IPolygonMarkup : IUnknown {
    virtual HRESULT PolygonReserved3() = 0;
    virtual HRESULT PolygonReserved4() = 0;
    virtual HRESULT PolygonReserved5() = 0;
    virtual HRESULT PolygonReserved6() = 0;
    virtual HRESULT PolygonReserved7() = 0;
    virtual HRESULT PolygonReserved8() = 0;
    virtual HRESULT PolygonReserved9() = 0;
    virtual HRESULT SetPolygonId(LONG markupId) = 0;         // slot 10
    virtual HRESULT AddPolygonVertex(FLOAT x, FLOAT y) = 0;  // slot 11

protected:
    ~IPolygonMarkup() = default;
};
DECLARE_INTERFACE_ID(IPolygonMarkup, "9E5E74B7-8DD3-11D2-A4AF-00105A1B062B");
struct IEllipseMarkup : IUnknown {
    virtual HRESULT EllipseReserved3() = 0;
    virtual HRESULT EllipseReserved4() = 0;
    virtual HRESULT EllipseReserved5() = 0;
    virtual HRESULT EllipseReserved6() = 0;
    virtual HRESULT EllipseReserved7() = 0;
    virtual HRESULT EllipseReserved8() = 0;
    virtual HRESULT EllipseReserved9() = 0;
    // Slot 10: circle 1 with Shift; a value of the host's own meaning (the module passes -1.0)
    // and the two radii in normalized view units.
    virtual HRESULT SetEllipse(LONG markupId, LONG circle, DOUBLE value, DOUBLE radiusX,
                               DOUBLE radiusY) = 0;
    // Slot 11: the centre first, then the points of the outline.
    virtual HRESULT AddEllipsePoint(FLOAT x, FLOAT y) = 0;

protected:
    ~IEllipseMarkup() = default;
};
DECLARE_INTERFACE_ID(IEllipseMarkup, "CA3F7990-7F37-11D2-A4AC-00105A1B062B");
struct IInsetImageMarkup : IUnknown {
    virtual HRESULT InsetImageReserved3() = 0;
    virtual HRESULT InsetImageReserved4() = 0;
    virtual HRESULT InsetImageReserved5() = 0;
    virtual HRESULT InsetImageReserved6() = 0;
    virtual HRESULT InsetImageReserved7() = 0;
    virtual HRESULT InsetImageReserved8() = 0;
    virtual HRESULT InsetImageReserved9() = 0;
    virtual HRESULT SetInsetImage(LONG markupId, LPCWSTR path) = 0;  // slot 10: the image file
    virtual HRESULT AddInsetImageCorner(FLOAT x, FLOAT y) = 0;       // slot 11

protected:
    ~IInsetImageMarkup() = default;
};
DECLARE_INTERFACE_ID(IInsetImageMarkup, "64EA91C9-3ACB-11D3-A4CD-00105A1B062B");
