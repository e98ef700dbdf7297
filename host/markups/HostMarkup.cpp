// The stand-in host markup: which interfaces each class answers, and each method logging its
// call and keeping what it was given.
#include "host/markups/HostMarkup.h"

#include <algorithm>
#include <cstring>

#include "host/StoredForm.h"
#include "host/TwoCall.h"
#include "platform/codepage/CodePage.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"

namespace host {

namespace {

// Decides which interfaces a markup of each kind admits to, and turns the calls made through them
// into changes of one shared MarkupState. A state-changing call first goes through Enter, which
// logs it and may return a failure planned for it; only then are arguments checked, the value
// stored and dirty_ set. Plain setters are generated by one macro, while setters that must check
// or convert a string, font, moniker or byte buffer are written out. Save and GetSizeMax encode
// the same state, Load fills it from stored bytes, and InitNew resets it without changing the
// kind.
const IID& ShapeInterface(MarkupKind kind) {
    switch (kind) {
        case MarkupKind::Line:
            return UuidOf<ILineMarkup>();
        case MarkupKind::Polyline:
            return UuidOf<IPolylineMarkup>();
        case MarkupKind::Freehand:
            return UuidOf<IFreehandMarkup>();
        case MarkupKind::Rectangle:
            return UuidOf<IRectangleMarkup>();
        case MarkupKind::Polygon:
            return UuidOf<IPolygonMarkup>();
        case MarkupKind::Ellipse:
            return UuidOf<IEllipseMarkup>();
        case MarkupKind::InsetImage:
            return UuidOf<IInsetImageMarkup>();
        default:
            // A kind without a shape interface of its own gets IUnknown, which EveryMarkupHas
            // grants anyway, so this fallback never widens what a markup answers.
            return UuidOf<IUnknown>();
    }
}

// The interfaces of a class beyond those every markup has.
bool ClassHas(MarkupKind kind, REFIID iid) {
    // The three text-bearing kinds are picked out by name and the rest count as shapes, so a kind
    // added to MarkupKind is treated as a shape until it gets a flag here.
    const bool text = kind == MarkupKind::Text;
    const bool floating = kind == MarkupKind::FloatingText;
    const bool callout = kind == MarkupKind::Callout;
    const bool shape = !text && !floating && !callout;
    // Font and frame style go together: a kind that shows text answers both, and a shape answers
    // neither.
    if (iid == UuidOf<ITextFont>() || iid == UuidOf<ITextFrameStyle>()) {
        return text || floating || callout;
    }
    // Only the open, line-like kinds take explicit end points. ILineEnds, which styles the ends,
    // is different: EveryMarkupHas gives it to all kinds.
    if (iid == UuidOf<ILineEndPoints>()) {
        return kind == MarkupKind::Line || kind == MarkupKind::Polyline ||
               kind == MarkupKind::Freehand;
    }
    // Floating text is left out here although it carries text; it is placed through
    // IFloatingTextMarkup instead.
    if (iid == UuidOf<ITextMarkup>()) {
        return text || callout;
    }
    if (iid == UuidOf<IAnnotationText>()) {
        return text || floating || callout;
    }
    // Part anchors are for text and callouts only; shapes are anchored through IAnchoredAnnotation
    // alone.
    if (iid == UuidOf<IPartAnchors>()) {
        return text || callout;
    }
    // Floating text is the one kind with no anchor, so shapes pass this test as well as text and
    // callouts.
    if (iid == UuidOf<IAnchoredAnnotation>()) {
        return !floating;
    }
    // Callouts share this interface with floating text because its Place method gives them their
    // position and text, which RenderCallout then draws.
    if (iid == UuidOf<IFloatingTextMarkup>()) {
        return floating || callout;
    }
    if (iid == UuidOf<IAnnotationPinnote>() || iid == UuidOf<ICalloutAttributes>() ||
        iid == UuidOf<ICalloutFrame>()) {
        return callout;
    }
    // A shape answers its own interface and no other shape's: a Line is refused IPolylineMarkup
    // even though the C++ object inherits it. The shape test keeps text kinds from reaching the
    // IUnknown fallback of ShapeInterface.
    return shape && iid == ShapeInterface(kind);
}

// Tested before the per-kind table, so an interface listed here needs no entry in ClassHas. Adding
// one here grants it to every kind at once.
bool EveryMarkupHas(REFIID iid) {
    return iid == UuidOf<IUnknown>() || iid == UuidOf<IAnnotationObject3D>() ||
           iid == UuidOf<IAnnotationEventSource>() || iid == UuidOf<IAnnotationSelect>() ||
           iid == UuidOf<IAnnotationAttributes>() || iid == UuidOf<ILineEnds>() ||
           iid == UuidOf<IAnnotationPersistOption>() || iid == UuidOf<IPersistMemory>() ||
           iid == UuidOf<IAnnotationState>();
}

// A function rather than a braced Rgb in the setters below, because the preprocessor splits macro
// arguments at commas inside braces but not inside parentheses: ColourOf(r, g, b) stays one
// argument, Rgb{r, g, b} would become three. The components are not clamped.
Rgb ColourOf(FLOAT red, FLOAT green, FLOAT blue) {
    return Rgb{red, green, blue};
}

}  // namespace

// The name is moved into the base, which is built before the members, so sinks_ must take it from
// Name(); the parameter is already emptied by then.
HostMarkup::HostMarkup(HostContext& context, MarkupKind kind, std::string name,
                       const CLSID& classId)
    : HostObject(context, std::move(name)), classId_(classId), sinks_(context.ledger, Name()) {
    // The kind lives in the state rather than in a member of its own, so whatever replaces state_
    // as a whole must put the kind back, as InitNew does.
    state_.kind = kind;
}

// The withheld set is looked at first and so overrides both tables; even an interface every markup
// has can be taken away.
bool HostMarkup::Answers(REFIID iid) const {
    if (withheld_.count(iid) != 0) {
        return false;
    }
    return EveryMarkupHas(iid) || ClassHas(state_.kind, iid);
}

// The C++ class inherits the interfaces of all kinds, so the request is filtered by Answers before
// the base sees it. Without that filter the object could hand out an interface its kind does not
// have.
HRESULT HostMarkup::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // The out pointer is already null here, as COM requires of a refused request, so a caller that
    // ignores the result does not use a stale pointer.
    if (!Answers(iid)) {
        return E_NOINTERFACE;
    }
    return HostObject::QueryInterface(iid, object);
}

// A planned failure returns before the list is touched, so the sink is then not advised. Otherwise
// the result is whatever the sink list reports.
HRESULT HostMarkup::Advise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Add(sink);
}

HRESULT HostMarkup::Unadvise(IAnnotationEventSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sinks_.Remove(sink);
}

HRESULT HostMarkup::GetEditAllowed(LONG* allowed) {
    return AnswerValue(allowed, state_.editAllowed, "GetEditAllowed");
}

// Keep is given the field and the value but not dirty_, so changing the edit permission does not
// mark the markup as needing a save. The selection setters below work the same way.
HRESULT HostMarkup::SetEditAllowed(LONG allowed) {
    return Keep("SetEditAllowed", state_.editAllowed, allowed);
}

HRESULT HostMarkup::SetSelectState(LONG state) {
    return Keep("SetSelectState", state_.selectState, state);
}

HRESULT HostMarkup::GetSelectState(LONG* state) {
    return AnswerValue(state, state_.selectState, "GetSelectState");
}

HRESULT HostMarkup::SetLayerSelected(LONG selected) {
    return Keep("SetLayerSelected", state_.layerSelected, selected);
}

HRESULT HostMarkup::GetClassID(CLSID* classId) {
    return AnswerValue(classId, classId_, "GetClassID");
}

// Both answers are success codes, so a caller has to compare with S_OK; SUCCEEDED is true for a
// markup without changes too.
HRESULT HostMarkup::IsDirty() {
    if (auto failure = Enter("IsDirty")) {
        return *failure;
    }
    return dirty_ ? S_OK : S_FALSE;
}

HRESULT HostMarkup::Load(void* memory, ULONG size) {
    if (auto failure = Enter("Load", size)) {
        return *failure;
    }
    // The decoder is bound to this markup's own kind, so the stored bytes are read against the
    // kind the object was created with and not one chosen by the caller.
    const auto decode = [&](const BYTE* bytes, ULONG length) {
        return LoadMarkupState(bytes, length, state_.kind, state_);
    };
    return LoadStoredForm(memory, size, decode, E_INVALIDARG, dirty_);
}

HRESULT HostMarkup::Save(void* memory, BOOL clearDirty, ULONG size) {
    if (auto failure = Enter("Save", clearDirty, size)) {
        return *failure;
    }
    // The state is encoded afresh on each call. dirty_ goes along with clearDirty because the
    // caller decides whether this save counts as the one that settles the changes.
    return SaveStoredForm(SaveMarkupState(state_), memory, clearDirty, size, dirty_);
}

HRESULT HostMarkup::GetSizeMax(ULONG* size) {
    if (auto failure = Enter("GetSizeMax")) {
        return *failure;
    }
    // Encodes the whole state just to measure it, with the same SaveMarkupState that Save uses, so
    // the size and the saved bytes agree as long as no setter runs in between.
    return SizeOfStoredForm(SaveMarkupState(state_), size);
}

// Everything set so far, including points, texts and selection, goes back to the defaults of
// MarkupState. The advised sinks, part anchors, withheld interfaces and dirty_ live outside state_
// and stay as they are.
HRESULT HostMarkup::InitNew() {
    if (auto failure = Enter("InitNew")) {
        return *failure;
    }
    // The kind has to be saved first, since the assignment below overwrites it and Answers would
    // then judge the object by the default kind.
    const MarkupKind kind = state_.kind;
    state_ = MarkupState{};
    state_.kind = kind;
    return S_OK;
}

HRESULT HostMarkup::SetTextFrameStyle(LONG style) {
    return Keep("SetTextFrameStyle", state_.frameStyle, style);
}

HRESULT HostMarkup::GetTextFrameStyle(LONG* style) {
    return AnswerValue(style, state_.frameStyle, "GetTextFrameStyle");
}

// A setter that logs its arguments and, unless planned to fail, keeps what it was given.
#define MARKUP_SETTER(Method, params, args, store) \
    HRESULT HostMarkup::Method params {            \
        if (auto failure = Enter(#Method, args)) { \
            return *failure;                       \
        }                                          \
        store;                                     \
        dirty_ = true;                             \
        return S_OK;                               \
    }
// Lets a list travel as one macro argument: ARGS(r, g, b) arrives as args and expands inside the
// macro, giving Enter("SetTextColor", r, g, b).
#define ARGS(...) __VA_ARGS__

// A store with commas outside parentheses needs a pair of its own, hence (Stipple{...}) and the
// comma expressions. The Add methods append x then y, so points holds two floats per point, while
// SetLine replaces the list with its four values. The id setters do not clear the points.
// SetAnchorPoint also turns on anchored, which RenderCallout needs before it draws a leader.
// Arguments such as r1 to r6 of SetLine are logged but not kept.
MARKUP_SETTER(SetTextColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
              state_.textColor = ColourOf(r, g, b))
MARKUP_SETTER(SetEdgeColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
              state_.edgeColor = ColourOf(r, g, b))
MARKUP_SETTER(SetFillColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
              state_.fillColor = ColourOf(r, g, b))
MARKUP_SETTER(SetSelectColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
              state_.selectColor = ColourOf(r, g, b))
MARKUP_SETTER(SetLineColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
              state_.lineColor = ColourOf(r, g, b))
MARKUP_SETTER(SetLineWidth, (FLOAT width), width, state_.lineWidth = width)
MARKUP_SETTER(SetLineStipple, (LONG style, LONG factor, ULONG pattern),
              ARGS(style, factor, pattern), state_.lineStipple = (Stipple{style, factor, pattern}))
MARKUP_SETTER(SetEdgeStipple, (LONG style, LONG factor, ULONG pattern),
              ARGS(style, factor, pattern), state_.edgeStipple = (Stipple{style, factor, pattern}))
MARKUP_SETTER(SetEdgeWidth, (FLOAT width), width, state_.edgeWidth = width)
MARKUP_SETTER(SetFillMode, (LONG mode), mode, state_.fillMode = mode)
MARKUP_SETTER(SetTextFrameShape, (LONG shape), shape, state_.textFrameShape = shape)
MARKUP_SETTER(SetDrawOption, (LONG value), value, state_.drawOption = value)
MARKUP_SETTER(SetVisibility, (LONG visible), visible, state_.visible = visible)
MARKUP_SETTER(SetViewValue, (LONG value), value, state_.viewValue = value)
MARKUP_SETTER(AddStartPoint, (FLOAT x, FLOAT y), ARGS(x, y),
              state_.startPoints.insert(state_.startPoints.end(), {x, y}))
MARKUP_SETTER(AddEndPoint, (FLOAT x, FLOAT y), ARGS(x, y),
              state_.endPoints.insert(state_.endPoints.end(), {x, y}))
MARKUP_SETTER(SetStartStyle, (LONG value), value, state_.startStyle = value)
MARKUP_SETTER(SetStartSize, (LONG value), value, state_.startSize = value)
MARKUP_SETTER(SetEndStyle, (LONG value), value, state_.endStyle = value)
MARKUP_SETTER(SetEndSize, (LONG value), value, state_.endSize = value)
MARKUP_SETTER(SetStartLength, (LONG value), value, state_.startLength = value)
MARKUP_SETTER(SetStartWidth, (LONG value), value, state_.startWidth = value)
MARKUP_SETTER(SetEndLength, (LONG value), value, state_.endLength = value)
MARKUP_SETTER(SetEndWidth, (LONG value), value, state_.endWidth = value)
MARKUP_SETTER(SetPersistOption, (LONG value), value, state_.persistOption = value)
MARKUP_SETTER(SetAnchorPoint, (FLOAT nx, FLOAT ny, FLOAT wx, FLOAT wy, FLOAT wz),
              ARGS(nx, ny, wx, wy, wz),
              (state_.anchored = true, state_.anchorX = nx, state_.anchorY = ny, state_.worldX = wx,
               state_.worldY = wy, state_.worldZ = wz))
MARKUP_SETTER(SetViewVectorLength, (FLOAT length), length, state_.viewVectorLength = length)
MARKUP_SETTER(SetBoxCenter, (FLOAT x, FLOAT y, FLOAT z), ARGS(x, y, z),
              (state_.boxX = x, state_.boxY = y, state_.boxZ = z))
MARKUP_SETTER(SetMarkupId, (LONG id), id, state_.markupId = id)
MARKUP_SETTER(SetTextOption, (LONG value), value, state_.textOption = value)
MARKUP_SETTER(SetLine,
              (LONG id, FLOAT x0, FLOAT y0, FLOAT x1, FLOAT y1, LONG r1, LONG r2, LONG r3, LONG r4,
               LONG r5, LONG r6),
              ARGS(id, x0, y0, x1, y1, r1, r2, r3, r4, r5, r6),
              (state_.markupId = id, state_.points = {x0, y0, x1, y1}))
MARKUP_SETTER(SetPolylineId, (LONG id), id, state_.markupId = id)
MARKUP_SETTER(AddPolylineVertex, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(SetFreehandId, (LONG id), id, state_.markupId = id)
MARKUP_SETTER(AddFreehandVertex, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(SetRectangle, (LONG id, LONG square), ARGS(id, square),
              (state_.markupId = id, state_.shapeFlag = square))
MARKUP_SETTER(AddRectangleCorner, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(SetPolygonId, (LONG id), id, state_.markupId = id)
MARKUP_SETTER(AddPolygonVertex, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(SetEllipse, (LONG id, LONG circle, DOUBLE value, DOUBLE radiusX, DOUBLE radiusY),
              ARGS(id, circle, value, radiusX, radiusY),
              (state_.markupId = id, state_.shapeFlag = circle,
               state_.shapeValues = {value, radiusX, radiusY}))
MARKUP_SETTER(AddEllipsePoint, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(AddInsetImageCorner, (FLOAT x, FLOAT y), ARGS(x, y),
              (state_.points.push_back(x), state_.points.push_back(y)))
MARKUP_SETTER(SetCalloutValue1, (LONG value), value, state_.calloutValues[0] = value)
MARKUP_SETTER(SetCalloutValue2, (LONG value), value, state_.calloutValues[1] = value)
MARKUP_SETTER(SetCalloutValue3, (LONG value), value, state_.calloutValues[2] = value)
MARKUP_SETTER(SetCalloutValue4, (LONG value), value, state_.calloutValues[3] = value)
MARKUP_SETTER(SetCalloutValue5, (LONG value), value, state_.calloutValues[4] = value)
MARKUP_SETTER(SetSymbolValue1, (LONG value), value, state_.symbolValues[0] = value)
MARKUP_SETTER(SetSymbolValue2, (LONG value), value, state_.symbolValues[1] = value)
MARKUP_SETTER(SetSymbolValue3, (LONG value), value, state_.symbolValues[2] = value)
MARKUP_SETTER(SetSymbolExtent1, (FLOAT extent), extent, state_.symbolExtents[0] = extent)
MARKUP_SETTER(SetSymbolExtent2, (FLOAT extent), extent, state_.symbolExtents[1] = extent)
MARKUP_SETTER(SetSymbolExtent3, (FLOAT extent), extent, state_.symbolExtents[2] = extent)
MARKUP_SETTER(SetSymbolExtentUnit, (LONG unit), unit, state_.symbolExtentUnit = unit)
MARKUP_SETTER(SetFrameOption, (LONG value), value, state_.frameOption = value)
MARKUP_SETTER(SetLineUnitWidth, (FLOAT width, LONG unit), ARGS(width, unit),
              (state_.lineUnitWidth = width, state_.lineWidthUnit = unit))
MARKUP_SETTER(SetEdgeUnitWidth, (FLOAT width, LONG unit), ARGS(width, unit),
              (state_.edgeUnitWidth = width, state_.edgeWidthUnit = unit))
MARKUP_SETTER(SetFrameSizeMode, (LONG mode), mode, state_.frameSizeMode = mode)
MARKUP_SETTER(SetFrameSize1, (FLOAT size), size, state_.frameSize1 = size)
MARKUP_SETTER(SetFrameSize2, (FLOAT size), size, state_.frameSize2 = size)
MARKUP_SETTER(SetFrameSizeUnit, (LONG unit), unit, state_.frameSizeUnit = unit)

#undef MARKUP_SETTER
#undef ARGS

HRESULT HostMarkup::SetFill(LONG style, FLOAT transparency, const BYTE* stipple) {
    if (auto failure = Enter("SetFill", style, transparency, stipple)) {
        return *failure;
    }
    // Checked after Enter, so a call with a null pattern still appears in the log, and before the
    // first store, so it leaves the fill unchanged.
    if (stipple == nullptr) {
        return E_POINTER;
    }
    state_.fillStyle = style;
    state_.fillTransparency = transparency;
    // The interface passes no length: the caller must supply as many bytes as fillStipple holds.
    std::copy(stipple, stipple + state_.fillStipple.size(), state_.fillStipple.begin());
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::GetVisibility(LONG* visible) {
    return AnswerValue(visible, state_.visible, "GetVisibility");
}

// Only a description of the font is stored, never the handle. A refused handle leaves the earlier
// font and dirty_ untouched, because the checks come before the first store.
HRESULT HostMarkup::SetFont(HFONT font) {
    if (auto failure = Enter("SetFont", font)) {
        return *failure;
    }
    LOGFONTA logFont{};
    // GetObjectA returns the number of bytes it wrote. Any count other than the full LOGFONTA
    // means the handle is not a font or is no longer valid.
    if (font == nullptr || GetObjectA(font, sizeof logFont, &logFont) != sizeof logFont) {
        return E_INVALIDARG;
    }
    // The markup keeps its own copy of the font's description; the caller frees the handle.
    state_.fontFace.assign(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
    // The sign must survive: GDI reads a negative height as character height and a positive one as
    // cell height, so -16 and 16 describe different fonts.
    state_.fontHeight = logFont.lfHeight;
    state_.fontWeight = logFont.lfWeight;
    state_.fontItalic = logFont.lfItalic;
    state_.fontUnderline = logFont.lfUnderline;
    state_.fontStrikeout = logFont.lfStrikeOut;
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::SetNodePath(ULONG size, const BYTE* path) {
    if (auto failure = Enter("SetNodePath", size)) {
        return *failure;
    }
    // A null path is accepted with size 0 and empties the stored path; null with any other size
    // would read from nowhere.
    if (path == nullptr && size != 0) {
        return E_POINTER;
    }
    // Replaces the old path rather than adding to it, and copies the bytes, so the caller's buffer
    // is free again on return.
    state_.nodePath.assign(path, path + size);
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::GetNodePath(ULONG* size, BYTE* path) {
    if (auto failure = Enter("GetNodePath", path)) {
        return *failure;
    }
    return HandOutBytes(state_.nodePath, size, path);
}

HRESULT HostMarkup::SetAlphaId(LPCSTR id) {
    if (auto failure = Enter("SetAlphaId", Text{id})) {
        return *failure;
    }
    // A std::string must not be built from a null pointer, so null is stored as an empty id.
    // RenderCallout shows this id when the callout has no text.
    state_.alphaId = id != nullptr ? id : "";
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::SetSymbolLibrary(IZELDataMoniker* location) {
    if (auto failure = Enter("SetSymbolLibrary", location)) {
        return *failure;
    }
    // The moniker is not kept, only the path it resolves to at this moment. The path is copied
    // into a std::string within the same expression, so nothing refers to the result of
    // MkGetLocalCopyPath afterwards.
    state_.symbolLibrary = location != nullptr
                               ? std::string(static_cast<const char*>(MkGetLocalCopyPath(location)))
                               : "";
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::GetAnchorMode(LONG* mode) {
    return AnswerValue(mode, state_.anchorMode, "GetAnchorMode");
}

HRESULT HostMarkup::Place(LONG markupId, FLOAT x, FLOAT y, LONG reserved1, LONG reserved2,
                          LONG reserved3, LPCSTR text) {
    if (auto failure =
            Enter("Place", markupId, x, y, reserved1, reserved2, reserved3, Text{text})) {
        return *failure;
    }
    state_.markupId = markupId;
    // The list is replaced, so placing a markup again moves it. These two floats are also what
    // makes RenderCallout treat a callout as placed; with fewer it falls back to the anchor point.
    state_.points = {x, y};
    state_.text = text != nullptr ? text : "";
    dirty_ = true;
    return S_OK;
}

// The host keeps the image's path as the file system takes it, in the ANSI code page.
HRESULT HostMarkup::SetInsetImage(LONG markupId, LPCWSTR path) {
    // The conversion comes before Enter because the log line shows the converted path. Nothing is
    // stored until Enter has let the call through.
    std::string text;
    if (path != nullptr) {
        // With length -1 the count includes the terminating zero: L"a.bmp" needs 6 bytes in a
        // single-byte code page. The second call fills a buffer of that size, and assigning from
        // bytes.data() stops at the zero, leaving 5 characters. A count of 0 means the conversion
        // failed, and the text stays empty.
        const int size = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            std::vector<char> bytes(static_cast<size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, path, -1, bytes.data(), size, nullptr, nullptr);
            text = bytes.data();
        }
    }
    // The quotes let the log tell a null path from an empty one, although both are stored as an
    // empty imagePath.
    const CallName logged{path == nullptr ? "null" : "\"" + text + "\""};
    if (auto failure = Enter("SetInsetImage", markupId, logged)) {
        return *failure;
    }
    state_.markupId = markupId;
    state_.imagePath = text;
    dirty_ = true;
    return S_OK;
}

}  // namespace host
