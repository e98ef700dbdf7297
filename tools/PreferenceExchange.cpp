// The exchange of a view's drawing preferences with the host's preference store, category by
// category in the store's order, read from it or written to it.
#include "tools/PreferenceExchange.h"

#include <cstring>
#include <string>

#include "hostapi/Monikers.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/Preferences.h"
#include "hostapi/module/MarkupSettings.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/RunningServices.h"
#include "module/common/TwoCall.h"
#include "module/common/WideText.h"
#include "tools/UnitColour.h"

namespace {

namespace category = hostapi::preference_category;

// The longest text a preference page is asked for, in characters or bytes.
constexpr ULONG kMaxPageText = 0xFFFF;

// A page's colour into the context's, kept when the page gives none.
template <class Page>
void ReadColour(COLORREF& colour, Page* page) {
    // The channels land in locals first, so a GetColor that fails after setting one of them cannot
    // leave the context with a half-changed colour.
    FLOAT red = 0, green = 0, blue = 0;
    if (SUCCEEDED(page->GetColor(&red, &green, &blue))) {
        colour = UnitToColour(red, green, blue);
    }
}

// Page can be any preference page whose SetColor takes three unit channels; the line, edge and
// font pages go through here. The fill page does not, because its SetColor also takes a
// transparency.
template <class Page>
void WriteColour(Page* page, COLORREF colour) {
    const UnitColour unit = ColourToUnit(colour);
    page->SetColor(unit.red, unit.green, unit.blue);
}

// The context's values of one stroke, the line's or the edge's: what the line and the edge page
// both keep (colour, width in pixels, width in a unit, stipple).
struct StrokeFields {
    // Pointers to members, not to values: a table names fields without belonging to any context,
    // so one constant table serves whichever context is passed to ReadStroke or WriteStroke.
    COLORREF MarkupModeContext::*colour;
    FLOAT MarkupModeContext::*width;
    FLOAT MarkupModeContext::*unitWidth;
    LONG MarkupModeContext::*widthUnit;
    LONG MarkupModeContext::*style;
    LONG MarkupModeContext::*stippleFactor;
    USHORT MarkupModeContext::*stipplePattern;
};
// The entries are matched to StrokeFields by position. Several neighbours share a type (width and
// unitWidth are both FLOAT; widthUnit, style and stippleFactor are all LONG), so two swapped
// entries would still compile and move values into the wrong fields.
constexpr StrokeFields kLineStroke{
    &MarkupModeContext::lineColor,         &MarkupModeContext::lineWidth,
    &MarkupModeContext::lineUnitWidth,     &MarkupModeContext::lineWidthUnit,
    &MarkupModeContext::lineStyle,         &MarkupModeContext::lineStippleFactor,
    &MarkupModeContext::lineStipplePattern};
constexpr StrokeFields kEdgeStroke{
    &MarkupModeContext::edgeColor,         &MarkupModeContext::edgeWidth,
    &MarkupModeContext::edgeUnitWidth,     &MarkupModeContext::edgeWidthUnit,
    &MarkupModeContext::edgeStyle,         &MarkupModeContext::edgeStippleFactor,
    &MarkupModeContext::edgeStipplePattern};

// Works for any page with GetWidth, GetUnitWidth, GetStyle and a three-channel GetColor. The
// getters write straight into the context and their results are not passed on, so a failing one
// does not end the exchange.
template <class Page>
void ReadStroke(Page* page, MarkupModeContext& c, const StrokeFields& f) {
    ReadColour(c.*f.colour, page);
    page->GetWidth(&(c.*f.width));
    page->GetUnitWidth(&(c.*f.unitWidth), &(c.*f.widthUnit));
    page->GetStyle(&(c.*f.style), &(c.*f.stippleFactor), &(c.*f.stipplePattern));
}

// The counterpart of ReadStroke, sending the same seven fields. It does not commit: the callers do
// that after adding what else their page holds, such as the line ends in WriteLine.
template <class Page>
void WriteStroke(Page* page, const MarkupModeContext& c, const StrokeFields& f) {
    WriteColour(page, c.*f.colour);
    page->SetWidth(c.*f.width);
    page->SetUnitWidth(c.*f.unitWidth, c.*f.widthUnit);
    page->SetStyle(c.*f.style, c.*f.stippleFactor, c.*f.stipplePattern);
}

}  // namespace

namespace {

// One run of the exchange.
class PreferenceExchange {
public:
    // Context, view, fields and folders are kept as references, so they must outlive the object.
    // ExchangeMarkupPreferences meets this by running a temporary within a single expression.
    PreferenceExchange(MarkupModeContext& context, bool calloutContext, const ViewBindings& view,
                       ManagerPreferenceFields& fields, const LibraryFolders& folders, BOOL save)
        : context_(context),
          calloutContext_(calloutContext),
          view_(view),
          fields_(fields),
          folders_(folders),
          save_(save) {}

    HRESULT Run();

private:
    // Opens a category on a section and gives its page: the first failure of GetCategory,
    // SelectSection or the page query ends the exchange. The category is written when saving
    // and when the store holds nothing for the section yet (EntryExists answers E_FAIL; any
    // other answer counts as a section that is there).
    template <class Page>
    HRESULT Open(LONG number, const std::u16string& section, CComPtr<IPreferenceCategory>& object,
                 CComPtr<Page>& page, bool& write) {
        // The raw pointer is attached before the result is tested. Attach takes over the reference
        // without adding one, so an object handed back together with a failure is still released.
        IPreferenceCategory* opened = nullptr;
        HRESULT result = service_->GetCategory(1, number, &opened);
        object.Attach(opened);
        if (FAILED(result)) {
            return result;
        }
        // A GetCategory that succeeds but gives no object must not reach the SelectSection call
        // below, so it is turned into a failure here.
        if (!object) {
            return CO_E_NOT_SUPPORTED;
        }
        result = object->SelectSection(section.c_str());
        if (FAILED(result)) {
            return result;
        }
        Page* found = nullptr;
        result = module_common::QueryFor(object.p, &found);
        page.Attach(found);
        if (FAILED(result)) {
            return result;
        }
        // The choice is made for each category on its own. With save 0 and an empty section,
        // EntryExists gives E_FAIL and write becomes true, so the context's present values become
        // the first stored ones. With save 0 and S_OK or S_FALSE the page is read. With save
        // nonzero the store is not asked.
        write = save_ != 0 || object->EntryExists(section.c_str()) == E_FAIL;
        return S_OK;
    }

    // Opens a page's category on the section and reads it into the context or writes it.
    template <class Page>
    HRESULT ExchangePage(LONG number, const std::u16string& section,
                         void (PreferenceExchange::*read)(Page*),
                         void (PreferenceExchange::*write)(Page*)) {
        CComPtr<IPreferenceCategory> object;
        CComPtr<Page> page;
        bool writing = false;
        // Only a failure of Open is reported. The read and write members return nothing, so what
        // single getters, setters or Commit answer does not stop the categories that follow.
        const HRESULT result = Open(number, section, object, page, writing);
        if (SUCCEEDED(result)) {
            (this->*(writing ? write : read))(page);
        }
        return result;
    }

    // Unit 0 stands for pixels on either side: SymbolExtentsToPixels converts to 0, and Outgoing
    // converts from 0.
    FLOAT Converted(FLOAT value, LONG fromUnit, LONG toUnit, LONG axis) const {
        return ConvertedLength(view_.viewSettings, value, fromUnit, toUnit, axis);
    }
    LONG CurrentUnit() const { return CurrentViewUnit(view_.viewSettings); }
    // The unit values are written in: the view's current one when the view works in lengths and
    // none was chosen. Values go out converted into that unit whenever it is not 0, so what is
    // stored is always in the unit stored with it.
    FLOAT Outgoing(FLOAT value, LONG unit, LONG axis) const {
        // The value passed in must already be in pixels. With unit 0 it goes out unchanged; with
        // unit 2 it goes out as Converted(value, 0, 2, axis). A value still held in its own unit
        // would be converted a second time, which is why WriteFrame and WriteSymbols bring theirs
        // to pixels first.
        return unit != 0 ? Converted(value, 0, unit, axis) : value;
    }

    // The symbol extents from their unit into pixels, each along its own axis.
    void SymbolExtentsToPixels();

    void ReadLine(ILinePreferences* page);
    void WriteLine(ILinePreferences* page);
    void ReadEdge(IEdgePreferences* page);
    void WriteEdge(IEdgePreferences* page);
    void ReadFill(IFillPreferences* page);
    void WriteFill(IFillPreferences* page);
    void ReadFont(IFontPreferences* page);
    void WriteFont(IFontPreferences* page);
    void ReadFrame(ITextFramePreferences* page, ITextFrameStyle* style);
    void WriteFrame(ITextFramePreferences* page, ITextFrameStyle* style);
    void ReadCallout(ICalloutPreferences* page);
    void WriteCallout(ICalloutPreferences* page, ITextFramePreferences* framePage);
    HRESULT ReadSymbols(ISymbolLibraryPreferences* page);
    HRESULT WriteSymbols(ISymbolLibraryPreferences* page);

    MarkupModeContext& context_;
    bool calloutContext_;
    const ViewBindings& view_;
    // Read and written in both directions: a save also changes it, because WriteSymbols may
    // convert the extents and choose their unit.
    ManagerPreferenceFields& fields_;
    const LibraryFolders& folders_;
    BOOL save_;
    // Run has to fill this before the first Open, which reaches the categories through it.
    CComPtr<IPreferenceService> service_;
};

// Runs the categories in a fixed order: line, edge, fill, font, text frame, callout, symbols. The
// first one that cannot be opened ends the run with that result, and the categories already
// exchanged stay as they are; nothing is rolled back.
HRESULT PreferenceExchange::Run() {
    // The section of the context whose values move, whichever mode is active.
    const std::u16string section = calloutContext_ ? u"Pinnote" : u"Annovex";
    // Callout and symbol values live in this section for both kinds of context. An exchange for
    // "Annovex" therefore takes its line to text-frame pages from "Annovex" and the last two from
    // "Pinnote", so both contexts share one set of callout and symbol values.
    const std::u16string calloutSection = u"Pinnote";
    HRESULT result = module_common::RunningService(
        view_.objectBroker, hostapi::CLSID_PreferenceService, service_, E_FAIL);
    if (FAILED(result)) {
        return result;
    }
    // Must come before the pages: WriteFrame and WriteSymbols decide by this flag whether a unit
    // is chosen for sizes that have none.
    ReadWidthUnitFlag(view_.viewSettings, fields_.widthUnitFlag);

    // The || chain stops at the first failure, and the assignment inside each test leaves that
    // failure in result for the return below. Each category object is released when its
    // ExchangePage returns, before the next one is opened.
    if (FAILED(result = ExchangePage(category::kLine, section, &PreferenceExchange::ReadLine,
                                     &PreferenceExchange::WriteLine)) ||
        FAILED(result = ExchangePage(category::kEdge, section, &PreferenceExchange::ReadEdge,
                                     &PreferenceExchange::WriteEdge)) ||
        FAILED(result = ExchangePage(category::kFill, section, &PreferenceExchange::ReadFill,
                                     &PreferenceExchange::WriteFill)) ||
        FAILED(result = ExchangePage(category::kFont, section, &PreferenceExchange::ReadFont,
                                     &PreferenceExchange::WriteFont))) {
        return result;
    }
    bool write = false;
    // The text-frame page stays open: the callout values are committed through it.
    CComPtr<IPreferenceCategory> frameObject;
    CComPtr<ITextFramePreferences> framePage;
    if (FAILED(result = Open(category::kTextFrame, section, frameObject, framePage, write))) {
        return result;
    }
    // Open gives one page interface, but the frame style sits on a second interface of the same
    // category object. Reading and writing both need it, so a failed query ends the run before any
    // frame value has moved.
    ITextFrameStyle* styleFound = nullptr;
    result = module_common::QueryFor(frameObject.p, &styleFound);
    CComPtr<ITextFrameStyle> frameStyle;
    frameStyle.Attach(styleFound);
    if (FAILED(result)) {
        return result;
    }
    write ? WriteFrame(framePage, frameStyle) : ReadFrame(framePage, frameStyle);
    {
        CComPtr<IPreferenceCategory> object;
        CComPtr<ICalloutPreferences> page;
        // Open sets write anew, so the answer for the text frame does not carry over. With save 0,
        // a stored frame section and an empty callout section, the frame is read and the callout
        // values are written.
        if (FAILED(result = Open(category::kCallout, calloutSection, object, page, write))) {
            return result;
        }
        // framePage is handed over even if the frame values were only read a moment ago, since
        // WriteCallout commits through it.
        write ? WriteCallout(page, framePage) : ReadCallout(page);
    }
    CComPtr<IPreferenceCategory> object;
    CComPtr<ISymbolLibraryPreferences> page;
    if (FAILED(result = Open(category::kSymbolLibrary, calloutSection, object, page, write))) {
        return result;
    }
    // The result of the symbol page is the result of the whole run, so a caller sees a failing
    // symbol setter or library location but not a failing line or font setter.
    return write ? WriteSymbols(page) : ReadSymbols(page);
}

// symbolExtentUnit is left unchanged on purpose: it still names the unit the extents are stored
// in, and WriteSymbols converts back into it. Calling this twice on the same values would convert
// them twice, so callers check symbolExtentsConverted first.
void PreferenceExchange::SymbolExtentsToPixels() {
    ManagerPreferenceFields& s = fields_;
    s.symbolExtent1 = Converted(s.symbolExtent1, s.symbolExtentUnit, 0, 1);
    s.symbolExtent2 = Converted(s.symbolExtent2, s.symbolExtentUnit, 0, 0);
    s.symbolExtent3 = Converted(s.symbolExtent3, s.symbolExtentUnit, 0, 0);
}

void PreferenceExchange::ReadLine(ILinePreferences* page) {
    MarkupModeContext& c = context_;
    ReadStroke(page, c, kLineStroke);
    page->GetLineEnds(&c.lineStartStyle, &c.lineStartSize, &c.lineEndStyle, &c.lineEndSize);
    // The decoration extents are looked up by the sizes GetLineEnds has just delivered, so these
    // two calls have to follow it; earlier they would use the context's previous sizes.
    page->GetDecorationExtents(c.lineStartSize, &c.lineStartWidth, &c.lineStartLength);
    page->GetDecorationExtents(c.lineEndSize, &c.lineEndWidth, &c.lineEndLength);
}

void PreferenceExchange::WriteLine(ILinePreferences* page) {
    const MarkupModeContext& c = context_;
    WriteStroke(page, c, kLineStroke);
    // Only styles and sizes are sent. The decoration widths and lengths are not stored, because
    // ReadLine gets them back from the page by size.
    page->SetLineEnds(c.lineStartStyle, c.lineStartSize, c.lineEndStyle, c.lineEndSize);
    page->Commit();
}

void PreferenceExchange::ReadEdge(IEdgePreferences* page) {
    ReadStroke(page, context_, kEdgeStroke);
}

void PreferenceExchange::WriteEdge(IEdgePreferences* page) {
    WriteStroke(page, context_, kEdgeStroke);
    page->Commit();
}

void PreferenceExchange::ReadFill(IFillPreferences* page) {
    MarkupModeContext& c = context_;
    // Colour and transparency come from one call and are taken over together or not at all.
    FLOAT red = 0, green = 0, blue = 0, transparency = 0;
    if (SUCCEEDED(page->GetColor(&red, &green, &blue, &transparency))) {
        c.fillColor = UnitToColour(red, green, blue);
        c.fillTransparency = transparency;
    }
    LONG style = 0;
    // A local buffer keeps the context's style and stipple matched: if GetPattern fails midway,
    // neither is touched. The context's array must hold at least kFillStippleBytes bytes.
    BYTE stipple[kFillStippleBytes] = {};
    if (SUCCEEDED(page->GetPattern(&style, stipple))) {
        c.fillStyle = style;
        std::memcpy(c.fillStipple, stipple, sizeof stipple);
    }
    // Any nonzero answer counts as filled. The start value 0 means that a getter which fails
    // without writing leaves the context in wireframe mode.
    LONG filled = 0;
    page->GetFillMode(&filled);
    c.fillMode = filled != 0 ? ANNOVEX_FILL : ANNOVEX_WIREFRAME;
}

void PreferenceExchange::WriteFill(IFillPreferences* page) {
    const MarkupModeContext& c = context_;
    const UnitColour colour = ColourToUnit(c.fillColor);
    page->SetColor(colour.red, colour.green, colour.blue, c.fillTransparency);
    page->SetPattern(c.fillStyle, c.fillStipple);
    // The store gets 1 or 0, not the ANNOVEX constant, matching the nonzero test in ReadFill. Any
    // mode other than ANNOVEX_FILL is stored as 0 and comes back as wireframe.
    page->SetFillMode(c.fillMode == ANNOVEX_FILL ? 1 : 0);
    page->Commit();
}

void PreferenceExchange::ReadFont(IFontPreferences* page) {
    MarkupModeContext& c = context_;
    ReadColour(c.fontColor, page);
    // The page takes no length: the buffer is zeroed first and its last byte kept 0.
    char face[256] = {};
    if (SUCCEEDED(page->GetFaceName(face))) {
        face[sizeof face - 1] = '\0';
        c.fontFace = face;
    }
    page->GetHeight(&c.fontHeight);
    page->GetFontStyle(&c.fontBold, &c.fontItalic, &c.fontStrikeout, &c.fontUnderline);
}

void PreferenceExchange::WriteFont(IFontPreferences* page) {
    const MarkupModeContext& c = context_;
    WriteColour(page, c.fontColor);
    char face[256] = {};
    // Copies at most 255 bytes into the zeroed buffer, so the last byte remains the terminator
    // even when the name is cut; a name of 300 bytes is stored as its first 255.
    std::strncpy(face, c.fontFace, sizeof face - 1);
    page->SetFaceName(face);
    page->SetHeight(c.fontHeight);
    page->SetFontStyle(c.fontBold, c.fontItalic, c.fontStrikeout, c.fontUnderline);
    page->Commit();
}

void PreferenceExchange::ReadFrame(ITextFramePreferences* page, ITextFrameStyle* style) {
    MarkupModeContext& c = context_;
    page->GetFrameShape(&c.textFrameShape);
    style->GetTextFrameStyle(&c.textFrameStyle);
    page->GetAddPartName(&c.addPartName);
    page->GetAddFamilyName(&c.addFamilyName);
    page->GetAddAttributes(&c.addTextToSiblings);
    page->GetFrameSizeMode(&c.frameSizeMode);
    page->GetFrameSize1(&c.frameSize1);
    page->GetFrameSize2(&c.frameSize2);
    page->GetFrameSizeUnit(&c.frameSizeUnit);
    // Runs after both sizes and their unit are read, since the conversion needs all three. A unit
    // of 0 means that the sizes are pixels already.
    if (c.frameSizeUnitSet && c.frameSizeUnit != 0) {
        FrameSizesToPixels(view_.viewSettings, c);
    }
    // The first call passes no buffer and only asks for the length. If it fails, or the length is
    // 0 or above kMaxPageText, currentAttribute keeps its value. The upper limit also bounds the
    // allocation below.
    ULONG length = 0;
    if (SUCCEEDED(page->GetAttributeFilter(&length, nullptr)) && length > 0 &&
        length <= kMaxPageText) {
        // One element more than the reported length, so there is room for a terminator whether or
        // not the page counted it: length 5 gives 6 elements, and index 5 is set to 0 after the
        // call whatever the page wrote there.
        std::u16string filter(length + 1, u'\0');
        ULONG capacity = length + 1;
        if (SUCCEEDED(page->GetAttributeFilter(&capacity, filter.data()))) {
            filter.back() = u'\0';
            c.currentAttribute = module_common::AnsiFromWide(filter.c_str());
        }
    }
    page->GetIncludeLabels(&c.includeLabels);
}

void PreferenceExchange::WriteFrame(ITextFramePreferences* page, ITextFrameStyle* style) {
    MarkupModeContext& c = context_;
    const LONG widthUnitFlag = fields_.widthUnitFlag;
    style->SetTextFrameStyle(c.textFrameStyle);
    page->SetFrameShape(c.textFrameShape);
    page->SetAddPartName(c.addPartName);
    page->SetAddFamilyName(c.addFamilyName);
    page->SetAddAttributes(c.addTextToSiblings);
    // The converted text is a temporary that lives until the end of this statement, so the pointer
    // is valid for the call but must not be kept by name for later use.
    page->SetAttributeFilter(module_common::WideFromAnsi(c.currentAttribute).c_str());
    page->SetIncludeLabels(c.includeLabels);
    page->SetUnitsMode(widthUnitFlag);
    // Without the width-unit flag the size mode is set to 1 in the context too, not just on the
    // page, so the context agrees with what is stored.
    if (widthUnitFlag == 0) {
        c.frameSizeMode = 1;
    }
    page->SetFrameSizeMode(c.frameSizeMode);
    // Has to come before a unit is chosen and before Outgoing, which takes its input to be pixels.
    KeepFrameSizesInPixels(view_.viewSettings, c);
    if (widthUnitFlag != 0 && c.frameSizeUnit == 0) {
        c.frameSizeUnit = CurrentUnit();
    }
    // Only the outgoing copies are converted; the context's own sizes are not overwritten. Size 1
    // is converted along axis 1 and size 2 along axis 0.
    page->SetFrameSize1(Outgoing(c.frameSize1, c.frameSizeUnit, 1));
    page->SetFrameSize2(Outgoing(c.frameSize2, c.frameSizeUnit, 0));
    page->SetFrameSizeUnit(c.frameSizeUnit);
    page->Commit();
}

void PreferenceExchange::ReadCallout(ICalloutPreferences* page) {
    ManagerPreferenceFields& m = fields_;
    page->GetCalloutValue1(&m.calloutSetting1);
    page->GetCalloutValue2(&m.calloutSetting2);
    // A read that fails, or an id longer than the page may give, keeps the id the manager has.
    std::string id;
    if (SUCCEEDED(module_common::ReadAnsiText(
            [page](ULONG* length, char* buffer) { return page->GetNextAlphaId(length, buffer); },
            id, kMaxPageText))) {
        m.nextAlphaCalloutId = id.c_str();
    }
    page->GetCalloutValue3(&m.calloutSetting3);
    page->GetCalloutValue4(&m.calloutSetting4);
    page->GetCalloutValue5(&m.calloutSetting5);
}

void PreferenceExchange::WriteCallout(ICalloutPreferences* page, ITextFramePreferences* framePage) {
    const ManagerPreferenceFields& m = fields_;
    page->SetCalloutValue1(m.calloutSetting1);
    page->SetCalloutValue2(m.calloutSetting2);
    page->SetNextAlphaId(m.nextAlphaCalloutId);
    page->SetCalloutValue3(m.calloutSetting3);
    page->SetCalloutValue4(m.calloutSetting4);
    page->SetCalloutValue5(m.calloutSetting5);
    // The callout page has no commit of its own that the module calls.
    framePage->Commit();
}

HRESULT PreferenceExchange::ReadSymbols(ISymbolLibraryPreferences* page) {
    ManagerPreferenceFields& s = fields_;
    HRESULT result = S_OK;
    // Every getter here is examined; the first failure ends the exchange.
    if (FAILED(result = page->GetSymbolValue1(&s.symbolSetting1)) ||
        FAILED(result = page->GetSymbolValue2(&s.symbolSetting2)) ||
        FAILED(result = page->GetSymbolValue3(&s.symbolSetting3)) ||
        FAILED(result = page->GetSymbolExtent1(&s.symbolExtent1)) ||
        FAILED(result = page->GetSymbolExtent2(&s.symbolExtent2)) ||
        FAILED(result = page->GetSymbolExtent3(&s.symbolExtent3)) ||
        FAILED(result = page->GetSymbolExtentUnit(&s.symbolExtentUnit))) {
        // The getters write directly into the manager's fields, so those read before the failure
        // hold the stored values already, while the library location and prefsLoaded are
        // untouched.
        return result;
    }
    // While symbolExtentsConverted is set, the manager keeps the extents in pixels, so freshly
    // read ones are converted at once. While it is not set they stay in symbolExtentUnit, and
    // WriteSymbols converts them before the first write.
    if (s.symbolExtentsConverted && s.symbolExtentUnit != 0) {
        SymbolExtentsToPixels();
    }
    s.symbolLibraryLocation.Release();
    IZELDataMoniker* location = nullptr;
    result = page->GetLibraryLocation(&location);
    s.symbolLibraryLocation.Attach(location);
    // The pointer decides, not the result: a page that gives no location leads to the default
    // folder even if the call succeeded, and result is then replaced on each path below.
    if (s.symbolLibraryLocation) {
        s.symbolLibraryFolder = MkGetLocalCopyPath(s.symbolLibraryLocation);
    } else {
        // The default folder comes first, if a callback is supplied and gives one. Otherwise the
        // folder the manager already has is used, and only when that is empty too does the step
        // fail.
        const CZELString folder = folders_.defaultFolder ? folders_.defaultFolder() : CZELString();
        if (!folder.IsEmpty()) {
            s.symbolLibraryFolder = folder;
        }
        if (s.symbolLibraryFolder.IsEmpty()) {
            // No folder to make a library in: nothing is created and no location stored.
            result = E_FAIL;
        } else {
            // The library folder is made before its Images subfolder, which lies inside it. Making
            // folders is optional; the moniker is created either way.
            if (folders_.makeFolder) {
                folders_.makeFolder(s.symbolLibraryFolder);
                folders_.makeFolder(s.symbolLibraryFolder + "\\Images");
            }
            IZELDataMoniker* made = nullptr;
            result = MkCreateMoniker(s.symbolLibraryFolder, &made);
            s.symbolLibraryLocation.Attach(made);
            if (SUCCEEDED(result)) {
                result = page->SetLibraryLocation(s.symbolLibraryLocation);
            }
        }
    }
    // Set even when the library location failed, because the symbol values have been read by then;
    // the caller learns about the location from result.
    context_.prefsLoaded = TRUE;
    return result;
}

HRESULT PreferenceExchange::WriteSymbols(ISymbolLibraryPreferences* page) {
    ManagerPreferenceFields& s = fields_;
    HRESULT result = S_OK;
    if (FAILED(result = page->SetSymbolValue2(s.symbolSetting2)) ||
        FAILED(result = page->SetSymbolValue3(s.symbolSetting3))) {
        return result;
    }
    // Extents not yet converted are still in symbolExtentUnit, and Outgoing needs pixels. The flag
    // is set even for unit 0, where the values are pixels already, so that later reads convert on
    // arrival.
    if (!s.symbolExtentsConverted) {
        s.symbolExtentsConverted = TRUE;
        if (s.symbolExtentUnit != 0) {
            SymbolExtentsToPixels();
        }
    }
    // Must follow the conversion above. Extents of 12 with unit 0 are 12 pixels; once the unit
    // becomes, say, 2, they go out as Converted(12, 0, 2, axis). Were the unit chosen first, the
    // conversion above would take the 12 for a length in unit 2.
    if (fields_.widthUnitFlag != 0 && s.symbolExtentUnit == 0) {
        s.symbolExtentUnit = CurrentUnit();
    }
    if (FAILED(result = page->SetSymbolExtent1(Outgoing(s.symbolExtent1, s.symbolExtentUnit, 1))) ||
        FAILED(result = page->SetSymbolExtent2(Outgoing(s.symbolExtent2, s.symbolExtentUnit, 0))) ||
        FAILED(result = page->SetSymbolExtent3(Outgoing(s.symbolExtent3, s.symbolExtentUnit, 0))) ||
        FAILED(result = page->SetSymbolExtentUnit(s.symbolExtentUnit)) ||
        FAILED(result = page->SetLibraryLocation(s.symbolLibraryLocation)) ||
        FAILED(result = page->SetSymbolValue1(s.symbolSetting1))) {
        return result;
    }
    result = page->Commit();
    // Unlike in ReadSymbols, prefsLoaded is set only after everything went through: a failing
    // setter returns earlier, and a failing Commit skips this.
    if (SUCCEEDED(result)) {
        context_.prefsLoaded = TRUE;
    }
    return result;
}

}  // namespace

// With save 0 this reads, except for sections still empty in the store, which are written. A save
// is not read-only for its arguments: it can change the context's frame size mode and unit, the
// manager's symbol extents and unit, and prefsLoaded.
HRESULT ExchangeMarkupPreferences(MarkupModeContext& context, bool calloutContext,
                                  const ViewBindings& view, ManagerPreferenceFields& fields,
                                  const LibraryFolders& folders, BOOL save) {
    return PreferenceExchange(context, calloutContext, view, fields, folders, save).Run();
}
