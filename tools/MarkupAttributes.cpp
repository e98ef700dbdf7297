// Attribute application, step by step in the host's order.
#include "tools/MarkupAttributes.h"

#include <vector>

#include "hostapi/TessaTypes.h"
#include "hostapi/host/MarkupObjects.h"
#include "hostapi/module/MarkupSettings.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/TwoCall.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "tools/UnitColour.h"

using module_common::QueryFor;

namespace {

// The longest node path taken from the model tree; a longer one is refused before anything is
// allocated.
constexpr ULONG kMaxNodePathBytes = 1 << 20;

// An optional interface: null when the object lacks it.
template <class Interface>
CComPtr<Interface> Optional(IUnknown* object) {
    // The query's result is dropped, so callers test the returned pointer to learn whether the
    // interface is there.
    CComPtr<Interface> found;
    QueryFor(object, &found.p);
    return found;
}

template <class Interface>
HRESULT Required(IUnknown* object, CComPtr<Interface>& found) {
    // Attach takes over the reference the query returned without adding another, so `found`
    // releases it once.
    Interface* raw = nullptr;
    const HRESULT result = QueryFor(object, &raw);
    found.Attach(raw);
    return result;
}

// Splits the packed colour into three float components and passes them to the setter, which lets
// one helper serve the fill, edge, line, text and selection colours.
template <class Setter>
void GiveColour(COLORREF colour, Setter set) {
    const UnitColour unit = ColourToUnit(colour);
    set(unit.red, unit.green, unit.blue);
}

// Places the markup at the picked point in stages: the screen and world position, the camera's
// view vector length, then the picked node's path and box centre. A failure returns at once and
// leaves the earlier stages' values on the markup.
HRESULT ApplyAnchor(const ViewBindings& view, const PickedAnchor& picked,
                    IAnnotationObject3D* markup) {
    CComPtr<IAnchoredAnnotation> anchored;
    HRESULT result = Required(markup, anchored);
    if (FAILED(result)) {
        return result;
    }
    const bool partAnchors = static_cast<bool>(Optional<IPartAnchors>(markup));
    if (view.view == nullptr) {
        return E_FAIL;
    }
    float normalized[2] = {0, 0};
    result = view.view->NormalizedScreenPointFromWorldPoint(picked.point, normalized);
    if (FAILED(result) ||
        FAILED(result = anchored->SetAnchorPoint(normalized[0], normalized[1], picked.point[0],
                                                 picked.point[1], picked.point[2]))) {
        return result;
    }
    ICameraMount* mountRaw = nullptr;
    // The raw pointer is attached before the result is tested, so a mount handed out together with
    // a failure is still released.
    result = view.view->GetCameraMount(&mountRaw);
    CComPtr<ICameraMount> mount;
    mount.Attach(mountRaw);
    if (FAILED(result)) {
        return result;
    }
    // A successful call may still yield no mount, which needs its own error because `result` holds
    // a success code here.
    if (!mount) {
        return CO_E_NOT_SUPPORTED;
    }
    float length = 0;
    if (FAILED(result = mount->GetViewVectorLength(&length)) ||
        FAILED(result = anchored->SetViewVectorLength(length))) {
        return result;
    }
    // A part-anchored markup (an anchored text or callout) keeps its part in its anchors.
    if (partAnchors) {
        // Returning before the model tree is tested lets part-anchored markups be placed without a
        // model tree.
        return S_OK;
    }
    if (view.modelTree == nullptr) {
        return E_FAIL;
    }
    // A path longer than the size first given is not taken (the reader would cut it short).
    bool grew = false;
    std::vector<BYTE> path;
    result = module_common::ReadByteBlock(
        [&](ULONG* size, BYTE* bytes) {
            // GetID overwrites `*size`, so the room offered is remembered first. If 40 bytes are
            // offered with a buffer and 48 come back, `grew` is set and the path is refused below;
            // calls without a buffer only ask for the size and do not count.
            const ULONG asked = *size;
            const HRESULT read = view.modelTree->GetID(picked.nodeInstance, size, bytes);
            grew = grew || (bytes != nullptr && *size > asked);
            return read;
        },
        path, kMaxNodePathBytes);
    if (FAILED(result)) {
        return result;
    }
    if (grew) {
        return E_FAIL;
    }
    const ULONG pathSize = static_cast<ULONG>(path.size());
    anchored->SetNodePath(pathSize, path.data());
    ULONG key = 0;
    // The extents are looked up by key, not by path, so the path has to be turned into a key
    // first.
    if (FAILED(result = view.modelTree->GetKey(pathSize, path.data(), &key))) {
        return result;
    }
    float minimum[3] = {0, 0, 0};
    float maximum[3] = {0, 0, 0};
    if (FAILED(result = view.modelTree->GetExtents(key, minimum, maximum))) {
        return result;
    }
    // The centre is the midpoint of the two corners: (0, 0, 0) and (2, 4, 6) give (1, 2, 3).
    const TessaBox3f box({minimum[0], minimum[1], minimum[2]},
                         {maximum[0], maximum[1], maximum[2]});
    const TessaVec3f centre = box.center();
    anchored->SetBoxCenter(centre.x, centre.y, centre.z);
    return S_OK;
}

// `f` refers to the manager's own fields, so the unit conversion and the unit chosen here last
// beyond this markup and apply to the next one.
void ApplyCalloutValues(IViewSettings* settings, ManagerPreferenceFields& f,
                        ICalloutAttributes* callout) {
    callout->SetCalloutValue1(f.calloutSetting1);
    callout->SetCalloutValue2(f.calloutSetting2);
    callout->SetAlphaId(f.nextAlphaCalloutId);
    callout->SetCalloutValue3(f.calloutSetting3);
    callout->SetCalloutValue4(f.calloutSetting4);
    callout->SetCalloutValue5(f.calloutSetting5);
    callout->SetSymbolValue2(f.symbolSetting2);
    callout->SetSymbolValue3(f.symbolSetting3);
    FLOAT* extents[3] = {&f.symbolExtent1, &f.symbolExtent2, &f.symbolExtent3};
    // The extents are brought into unit 0 once per manager.
    if (!f.symbolExtentsConverted) {
        // After this step the stored extents stay in unit 0 even when symbolExtentUnit is nonzero.
        // The flag keeps a later call from converting them a second time.
        f.symbolExtentsConverted = TRUE;
        if (f.symbolExtentUnit != 0) {
            for (int i = 0; i < 3; ++i) {
                *extents[i] =
                    ConvertedLength(settings, *extents[i], f.symbolExtentUnit, 0, i == 0 ? 1 : 0);
            }
        }
    }
    // Conversions for the callout go into this copy. Writing them back would make each further
    // markup convert values that had already been converted.
    FLOAT given[3] = {*extents[0], *extents[1], *extents[2]};
    if (f.widthUnitFlag != 0) {
        // Unit 0 is replaced by the view's current unit and kept in the manager. If that unit is
        // 1, the extents go out converted from 0 to 1, together with unit code 1.
        if (f.symbolExtentUnit == 0) {
            f.symbolExtentUnit = CurrentViewUnit(settings);
        }
        for (int i = 0; i < 3; ++i) {
            // The first extent is converted along axis 1 and the other two along axis 0, as in the
            // conversion into unit 0 above.
            given[i] =
                ConvertedLength(settings, *extents[i], 0, f.symbolExtentUnit, i == 0 ? 1 : 0);
        }
    }
    callout->SetSymbolExtent1(given[0]);
    callout->SetSymbolExtent2(given[1]);
    callout->SetSymbolExtent3(given[2]);
    callout->SetSymbolExtentUnit(f.symbolExtentUnit);
    callout->SetSymbolValue1(f.symbolSetting1);
    callout->SetSymbolLibrary(f.symbolLibraryLocation);
}

// Changes the context as well as the frame: the size mode, the sizes in pixels and the chosen unit
// remain in `c` for later markups.
void ApplyCalloutFrame(IViewSettings* settings, MarkupModeContext& c, LONG widthUnitFlag,
                       ICalloutFrame* frame) {
    frame->SetFrameOption(1);
    frame->SetLineUnitWidth(c.lineUnitWidth, c.lineWidthUnit);
    frame->SetEdgeUnitWidth(c.edgeUnitWidth, c.edgeWidthUnit);
    // Without length units the mode is forced to 1 in the context itself, so it stays 1 when
    // length units are turned on later, until something else sets it.
    if (widthUnitFlag == 0) {
        c.frameSizeMode = 1;
    }
    frame->SetFrameSizeMode(c.frameSizeMode);
    // This must run before the sizes are read: from here on they are in pixels, which is why the
    // conversions below start from unit 0 whatever frameSizeUnit says.
    KeepFrameSizesInPixels(settings, c);
    FLOAT size1 = c.frameSize1;
    FLOAT size2 = c.frameSize2;
    if (widthUnitFlag != 0) {
        if (c.frameSizeUnit == 0) {
            c.frameSizeUnit = CurrentViewUnit(settings);
        }
        size1 = ConvertedLength(settings, c.frameSize1, 0, c.frameSizeUnit, 1);
        size2 = ConvertedLength(settings, c.frameSize2, 0, c.frameSizeUnit, 0);
    }
    frame->SetFrameSize1(size1);
    frame->SetFrameSize2(size2);
    frame->SetFrameSizeUnit(c.frameSizeUnit);
}

}  // namespace

// Anchoring comes first, then the attributes each markup must support, then the text, callout and
// frame parts that only some have. Optional interfaces are skipped when absent, while a missing
// required one ends the work with its error and leaves what was already set in place. The results
// of the plain setters are not examined. Besides the markup, the call updates the context and the
// manager's fields.
HRESULT ApplyMarkupAttributes(MarkupModeContext& c, const ViewBindings& view,
                              ManagerPreferenceFields& fields, const PickedAnchor& picked,
                              IAnnotationObject3D* markup) {
    if (markup == nullptr) {
        return E_POINTER;
    }
    // Without the view's unit converter the view counts as working in pixels.
    ReadWidthUnitFlag(view.viewSettings, fields.widthUnitFlag);
    const bool anchoredMode = c.anchorMode == ANNOVEX_ANCHOR;
    HRESULT result = S_OK;
    // A markup that cannot be anchored gets no attributes at all.
    if (anchoredMode && FAILED(result = ApplyAnchor(view, picked, markup))) {
        return result;
    }
    if (auto persist = Optional<IAnnotationPersistOption>(markup)) {
        persist->SetPersistOption(1);
    }
    if (auto select = Optional<IAnnotationSelect>(markup)) {
        select->SetSelectState(0);
    }

    CComPtr<IAnnotationAttributes> attributes;
    if (FAILED(result = Required(markup, attributes))) {
        return result;
    }
    IAnnotationAttributes* a = attributes;
    GiveColour(c.fillColor, [&](FLOAT r, FLOAT g, FLOAT b) { a->SetFillColor(r, g, b); });
    GiveColour(c.edgeColor, [&](FLOAT r, FLOAT g, FLOAT b) { a->SetEdgeColor(r, g, b); });
    GiveColour(c.lineColor, [&](FLOAT r, FLOAT g, FLOAT b) { a->SetLineColor(r, g, b); });
    GiveColour(c.fontColor, [&](FLOAT r, FLOAT g, FLOAT b) { a->SetTextColor(r, g, b); });
    GiveColour(c.selectColor, [&](FLOAT r, FLOAT g, FLOAT b) { a->SetSelectColor(r, g, b); });
    a->SetLineStipple(c.lineStyle, c.lineStippleFactor, c.lineStipplePattern);
    a->SetLineWidth(c.lineWidth);

    CComPtr<ILineEnds> ends;
    // The line ends are asked of the attributes object and are required, so without them the
    // colours and line settings above are already applied but the edge, fill, text and callout
    // settings are not.
    if (FAILED(result = Required(a, ends))) {
        return result;
    }
    ends->SetStartStyle(c.lineStartStyle);
    ends->SetStartSize(c.lineStartSize);
    ends->SetStartLength(c.lineStartLength);
    ends->SetStartWidth(c.lineStartWidth);
    ends->SetEndStyle(c.lineEndStyle);
    ends->SetEndSize(c.lineEndSize);
    ends->SetEndLength(c.lineEndLength);
    ends->SetEndWidth(c.lineEndWidth);

    a->SetEdgeStipple(c.edgeStyle, c.edgeStippleFactor, c.edgeStipplePattern);
    a->SetEdgeWidth(c.edgeWidth);
    a->SetFillMode(c.fillMode);
    a->SetFill(c.fillStyle, c.fillTransparency, c.fillStipple);
    a->SetDrawOption(1);

    if (auto viewAttribute = Optional<IViewAttribute>(view.view)) {
        // The preset 0 is what the markup receives if GetValue writes nothing, since its result is
        // not tested.
        LONG value = 0;
        viewAttribute->GetValue(&value);
        a->SetViewValue(value);
    }

    if (auto textFont = Optional<ITextFont>(markup)) {
        // An empty dialog font face marks dialog values that were never chosen, so all six are
        // seeded together from the context's own settings. They stay in the context, so once the
        // face is filled in, later changes to fontFace or fontHeight no longer reach this font.
        if (c.dialogFontFace.IsEmpty()) {
            c.dialogFontFace = c.fontFace;
            c.dialogFontHeight = c.fontHeight;
            c.dialogFontBold = c.fontBold;
            c.dialogFontItalic = c.fontItalic;
            c.dialogFrameShape = c.textFrameShape;
            c.dialogFrameStyle = c.textFrameStyle;
        }
        HFONT font =
            CreateFontA(c.dialogFontHeight, 0, 0, 0, c.dialogFontBold ? 700 : 400,
                        static_cast<DWORD>(c.dialogFontItalic), static_cast<DWORD>(c.fontUnderline),
                        static_cast<DWORD>(c.fontStrikeout), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, c.dialogFontFace);
        textFont->SetFont(font);
        DeleteObject(font);
    }
    // The dialog's frame shape is sent even to a markup without ITextFont, in which case the
    // seeding above has not run for this call.
    a->SetTextFrameShape(c.dialogFrameShape);

    // Only a part-anchored markup in anchor mode needs the frame style, and for it the interface
    // is required, so its absence skips the callout and frame steps below.
    if (anchoredMode && Optional<IPartAnchors>(markup)) {
        CComPtr<ITextFrameStyle> frameStyle;
        if (FAILED(result = Required(a, frameStyle))) {
            return result;
        }
        frameStyle->SetTextFrameStyle(c.dialogFrameStyle);
    }
    if (auto callout = Optional<ICalloutAttributes>(markup)) {
        ApplyCalloutValues(view.viewSettings, fields, callout);
    }
    // The frame is asked of the attributes object, whereas the callout values above come from the
    // markup. Both steps depend on the widthUnitFlag read at the start of this call.
    if (auto frame = Optional<ICalloutFrame>(a)) {
        ApplyCalloutFrame(view.viewSettings, c, fields.widthUnitFlag, frame);
    }
    return S_OK;
}
