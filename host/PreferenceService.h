// The stand-in preference store: the running preference service hands out one category object
// per category number; each keeps its values per section, answers EntryExists with E_FAIL for a
// section that holds nothing yet, and gives back what its setters stored (the stand-in applies
// every setter at once; Commit is logged and changes nothing). Every call is logged as
// "LinePreferences.SetColor(...)" and can be planned to fail.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "host/HostService.h"
#include "host/TwoCall.h"
#include "host/markups/MarkupState.h"
#include "hostapi/host/Preferences.h"
#include "hostapi/module/MarkupSettings.h"

namespace host {

// Holds preference values in memory and exposes them through the host's category interfaces.
// PreferenceService owns the category objects, and GetCategory gives one out through its general
// interface. The caller names a section with SelectSection, after which the getters and setters
// work on that section until another is selected. PreferenceCategory keeps the selection and the
// map of sections, and each derived class adds the methods of its own settings page. The value
// structs are plain records whose defaults fill a newly made section. Tests reach the same records
// through Stored, StoredValues and Store without selecting anything.
struct LineValues {
    Rgb colour;
    float width = 0;
    LONG unitsMode = 0;
    // Held apart from width: GetWidth returns a bare number, while GetUnitWidth returns a number
    // together with its unit.
    float unitWidth = 0;
    LONG unit = 0;
    LONG style = 0, factor = 0;
    // SetStyle takes the pattern as a LONG but GetStyle returns a USHORT, and this field has the
    // narrower type. A value above 65535 does not fit: 0x12345 narrows to 0x2345.
    USHORT pattern = 0;
    // EdgePreferences shares this struct but has no methods for the line ends, so in an edge
    // section these four stay 0 unless a test fills them through Store.
    LONG startStyle = 0, startSize = 0, endStyle = 0, endSize = 0;
};
struct FillValues {
    Rgb colour;
    float transparency = 0;
    LONG style = 0;
    // The braces zero the array, so a section whose pattern was never set reads as 128 zero bytes.
    std::array<BYTE, 128> stipple{};
    LONG filled = 0;
};
struct FontValues {
    Rgb colour;
    // GetFaceName returns this through a bare char pointer, without the length argument that the
    // two-call text getters have.
    std::string face;
    LONG height = 0;
    LONG bold = 0, italic = 0, strikeout = 0, underline = 0;
};
// One record serves both interfaces of TextFramePreferences, so the frame style sits beside the
// shape and sizes and follows the same selected section.
struct TextFrameValues {
    LONG shape = 0, frameStyle = 0, unitsMode = 0, sizeMode = 0;
    float size1 = 0, size2 = 0;
    LONG sizeUnit = 0;
    LONG addPartName = 0, addFamilyName = 0, addAttributes = 0, includeLabels = 0;
    std::u16string attributeFilter;
};
struct CalloutValues {
    // One element for each numbered callout value. The methods count from 1 and the array from 0,
    // so the last valid index is 4.
    std::array<LONG, 5> values{};
    std::string nextAlphaId;
};
struct SymbolLibraryValues {
    std::array<LONG, 3> values{};
    LONG unitsMode = 0;
    std::array<float, 3> extents{};
    // A single unit covers all three extents. Changing it changes the meaning of each extent
    // already stored in the section.
    LONG extentUnit = 0;
    std::string location;  // the folder the stored moniker names; empty: none stored
};

// What every category object shares: the selected section and the values of each section.
template <class Values, class... Pages>
class PreferenceCategory : public HostObject<IPreferenceCategory, Pages...> {
public:
    // Each derived class passes its own name, which keeps the log lines of methods such as
    // SetColor apart when several categories have them.
    PreferenceCategory(HostContext& context, std::string name)
        : HostObject<IPreferenceCategory, Pages...>(context, std::move(name)) {}

    // The values stored under a section, or null when it holds nothing.
    const Values* Stored(const std::string& section) const {
        // Uses find because operator[] would create the section, and a mere read would then make
        // it count as holding values.
        auto found = sections_.find(section);
        return found == sections_.end() ? nullptr : &found->second;
    }
    // What a test reads back: the values stored under a section, or a default-made set when it
    // holds nothing.
    Values StoredValues(const std::string& section) const {
        // Returns a copy, so changing the result does not touch the stored section; Store gives
        // the reference for that.
        const Values* stored = Stored(section);
        return stored != nullptr ? *stored : Values{};
    }
    // A test fills a section as if an earlier run had stored it.
    Values& Store(const std::string& section) { return sections_[section]; }
    const std::string& Selected() const { return selected_; }

    // The base class depends on the template parameters, so this-> is needed for the compiler to
    // find Unmodelled.
    HRESULT CategoryReserved3() override { return this->Unmodelled("CategoryReserved3"); }
    // The name arrives as wide text, while selected_ and the map keys are 8-bit strings. Tests
    // therefore name the same section in its 8-bit form.
    HRESULT SelectSection(LPCWSTR section) override;
    HRESULT CategoryReserved5() override { return this->Unmodelled("CategoryReserved5"); }
    HRESULT EntryExists(LPCWSTR section) override;

protected:
    // The selected section's values for a getter (null: nothing stored, the getter fails) and
    // for a setter (made on first need).
    const Values* ForGet() const { return Stored(selected_); }
    // operator[] makes the whole record on the first write. After SetWidth alone, ForGet no longer
    // returns null for that section, and the settings not yet written read as their defaults.
    Values& ForSet() { return sections_[selected_]; }
    // A text getter, two-call (HandOutText); E_FAIL when the section holds nothing.
    template <class Char>
    HRESULT StoredText(const char* method, std::basic_string<Char> Values::*text, ULONG* length,
                       Char* buffer) {
        // A result from Enter ends the call before the arguments or the section are looked at, so
        // a planned failure takes precedence over E_POINTER and E_FAIL.
        if (auto failure = this->Enter(method, buffer)) {
            return *failure;
        }
        // Tested before the section, so a null length gives E_POINTER even when nothing is stored.
        // The buffer is not tested here and reaches HandOutText as it came.
        if (length == nullptr) {
            return E_POINTER;
        }
        const Values* values = ForGet();
        // Only a missing section fails here. A section made by some other setter exists, and its
        // text goes out as an empty string.
        if (values == nullptr) {
            return E_FAIL;
        }
        return HandOutText(values->*text, length, buffer);
    }

private:
    // Empty until a section is selected. The empty string is a valid map key, so ForSet called
    // before that creates a section under the empty name.
    std::string selected_;
    // A std::map leaves its entries in place when others are added, so references from Store and
    // pointers from Stored survive the making of further sections.
    std::map<std::string, Values> sections_;
};

// Differs from EdgePreferences by the line ends and decoration extents; colour, widths, units and
// style have the same methods in both.
class LinePreferences : public PreferenceCategory<LineValues, ILinePreferences> {
public:
    explicit LinePreferences(HostContext& context)
        : PreferenceCategory(context, "LinePreferences") {}
    // The decoration extents the host gives for a size code: its own table, not the module's.
    static void DecorationExtents(LONG sizeCode, LONG& width, LONG& length);

    HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT SetWidth(FLOAT width) override;
    HRESULT GetWidth(FLOAT* width) override;
    // The class has no getter for this mode, so a test reads it back through StoredValues.
    HRESULT SetUnitsMode(LONG lengthUnits) override;
    // A pure virtual slot without an override would leave the class abstract, so the reserved
    // slots need one too.
    HOST_UNMODELLED(LineReserved8)
    HRESULT SetUnitWidth(FLOAT width, LONG unit) override;
    HRESULT GetUnitWidth(FLOAT* width, LONG* unit) override;
    HRESULT SetStyle(LONG style, LONG factor, LONG pattern) override;
    HRESULT GetStyle(LONG* style, LONG* factor, USHORT* pattern) override;
    HRESULT SetLineEnds(LONG startStyle, LONG startSize, LONG endStyle, LONG endSize) override;
    HRESULT GetLineEnds(LONG* startStyle, LONG* startSize, LONG* endStyle, LONG* endSize) override;
    HOST_UNMODELLED(LineReserved15)
    HOST_UNMODELLED(LineReserved16)
    HRESULT GetDecorationExtents(LONG sizeCode, LONG* width, LONG* length) override;
    HRESULT Commit() override;
};

// Uses the same value struct as LinePreferences but has its own map. Section "A" here and section
// "A" there are separate records, and writing one leaves the other alone.
class EdgePreferences : public PreferenceCategory<LineValues, IEdgePreferences> {
public:
    explicit EdgePreferences(HostContext& context)
        : PreferenceCategory(context, "EdgePreferences") {}

    HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT SetWidth(FLOAT width) override;
    HRESULT GetWidth(FLOAT* width) override;
    HRESULT SetUnitsMode(LONG lengthUnits) override;
    HOST_UNMODELLED(EdgeReserved8)
    HRESULT SetUnitWidth(FLOAT width, LONG unit) override;
    HRESULT GetUnitWidth(FLOAT* width, LONG* unit) override;
    HRESULT SetStyle(LONG style, LONG factor, LONG pattern) override;
    HRESULT GetStyle(LONG* style, LONG* factor, USHORT* pattern) override;
    HRESULT Commit() override;
};

class FillPreferences : public PreferenceCategory<FillValues, IFillPreferences> {
public:
    explicit FillPreferences(HostContext& context)
        : PreferenceCategory(context, "FillPreferences") {}

    // Colour and transparency are set in one call. To change just one of them, a caller reads all
    // four values with GetColor and passes the others back.
    HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue, FLOAT transparency) override;
    HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue, FLOAT* transparency) override;
    // The stipple comes without a length; the record behind it holds exactly 128 bytes, and both
    // sides have to agree on that size.
    HRESULT SetPattern(LONG style, const BYTE* stipple) override;
    HRESULT GetPattern(LONG* style, BYTE* stipple) override;
    HRESULT SetFillMode(LONG filled) override;
    HRESULT GetFillMode(LONG* filled) override;
    HRESULT Commit() override;
};

class FontPreferences : public PreferenceCategory<FontValues, IFontPreferences> {
public:
    explicit FontPreferences(HostContext& context)
        : PreferenceCategory(context, "FontPreferences") {}

    HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT SetFaceName(LPCSTR face) override;
    HRESULT GetFaceName(char* face) override;
    HRESULT SetHeight(LONG height) override;
    HRESULT GetHeight(LONG* height) override;
    // The four flags travel together, so a caller changing one must pass the current values of the
    // other three.
    HRESULT SetFontStyle(LONG bold, LONG italic, LONG strikeout, LONG underline) override;
    HRESULT GetFontStyle(LONG* bold, LONG* italic, LONG* strikeout, LONG* underline) override;
    HRESULT Commit() override;
};

// Passing two interfaces to the template lets one object serve both. They share the selected
// section, so a SelectSection call affects the frame style as well as the frame's other settings.
class TextFramePreferences
    : public PreferenceCategory<TextFrameValues, ITextFramePreferences, ITextFrameStyle> {
public:
    explicit TextFramePreferences(HostContext& context)
        : PreferenceCategory(context, "TextFramePreferences") {}
    // The attribute filter names the preferences sheet was given, in order.
    const std::vector<std::u16string>& FilterNames() const { return filterNames_; }

    HOST_UNMODELLED(FrameReserved3)
    HOST_UNMODELLED(FrameReserved4)
    HRESULT SetFrameShape(LONG shape) override;
    HRESULT GetFrameShape(LONG* shape) override;
    HOST_UNMODELLED(FrameReserved7)
    HOST_UNMODELLED(FrameReserved8)
    HOST_UNMODELLED(FrameReserved9)
    HOST_UNMODELLED(FrameReserved10)
    HRESULT Commit() override;
    HRESULT SetUnitsMode(LONG lengthUnits) override;
    HOST_UNMODELLED(FrameReserved13)
    HRESULT GetFrameSizeMode(LONG* mode) override;
    HRESULT SetFrameSizeMode(LONG mode) override;
    HRESULT GetFrameSize1(FLOAT* size) override;
    HRESULT SetFrameSize1(FLOAT size) override;
    HRESULT GetFrameSize2(FLOAT* size) override;
    HRESULT SetFrameSize2(FLOAT size) override;
    HRESULT GetFrameSizeUnit(LONG* unit) override;
    HRESULT SetFrameSizeUnit(LONG unit) override;
    HRESULT SetAddPartName(LONG value) override;
    HRESULT GetAddPartName(LONG* value) override;
    HRESULT SetAddFamilyName(LONG value) override;
    HRESULT GetAddFamilyName(LONG* value) override;
    HRESULT SetAddAttributes(LONG value) override;
    HRESULT GetAddAttributes(LONG* value) override;
    HRESULT SetAttributeFilter(LPCWSTR filter) override;
    HRESULT GetAttributeFilter(ULONG* length, WCHAR* buffer) override;
    HOST_UNMODELLED(FrameReserved30)
    HRESULT AddFilterName(LPCWSTR displayName) override;
    HOST_UNMODELLED(FrameReserved32)
    HRESULT SetIncludeLabels(LONG value) override;
    HRESULT GetIncludeLabels(LONG* value) override;
    // ITextFrameStyle
    HRESULT SetTextFrameStyle(LONG style) override;
    HRESULT GetTextFrameStyle(LONG* style) override;

private:
    // Belongs to the object and not to TextFrameValues, so selecting another section does not
    // switch to another list of names.
    std::vector<std::u16string> filterNames_;
};

// Unlike the other categories, this one has no Commit.
class CalloutPreferences : public PreferenceCategory<CalloutValues, ICalloutPreferences> {
public:
    explicit CalloutPreferences(HostContext& context)
        : PreferenceCategory(context, "CalloutPreferences") {}

    HRESULT SetCalloutValue1(LONG value) override;
    HRESULT GetCalloutValue1(LONG* value) override;
    HRESULT SetCalloutValue2(LONG value) override;
    HRESULT GetCalloutValue2(LONG* value) override;
    HRESULT SetNextAlphaId(LPCSTR id) override;
    HRESULT GetNextAlphaId(ULONG* length, char* buffer) override;
    HRESULT SetCalloutValue3(LONG value) override;
    HRESULT GetCalloutValue3(LONG* value) override;
    HRESULT SetCalloutValue4(LONG value) override;
    HRESULT GetCalloutValue4(LONG* value) override;
    HRESULT SetCalloutValue5(LONG value) override;
    HRESULT GetCalloutValue5(LONG* value) override;
};

class SymbolLibraryPreferences
    : public PreferenceCategory<SymbolLibraryValues, ISymbolLibraryPreferences> {
public:
    explicit SymbolLibraryPreferences(HostContext& context)
        : PreferenceCategory(context, "SymbolLibraryPreferences") {}

    HRESULT SetSymbolValue1(LONG value) override;
    HRESULT GetSymbolValue1(LONG* value) override;
    HRESULT SetSymbolValue2(LONG value) override;
    HRESULT GetSymbolValue2(LONG* value) override;
    HRESULT SetSymbolValue3(LONG value) override;
    HRESULT GetSymbolValue3(LONG* value) override;
    HRESULT SetUnitsMode(LONG lengthUnits) override;
    HOST_UNMODELLED(SymbolReserved10)
    HRESULT SetSymbolExtent1(FLOAT extent) override;
    HRESULT GetSymbolExtent1(FLOAT* extent) override;
    HRESULT SetSymbolExtent2(FLOAT extent) override;
    HRESULT GetSymbolExtent2(FLOAT* extent) override;
    HRESULT SetSymbolExtent3(FLOAT extent) override;
    HRESULT GetSymbolExtent3(FLOAT* extent) override;
    HRESULT SetSymbolExtentUnit(LONG unit) override;
    HRESULT GetSymbolExtentUnit(LONG* unit) override;
    // The record keeps the location as folder text and has no field for the moniker itself.
    HRESULT SetLibraryLocation(IZELDataMoniker* location) override;
    // By the COM rule for returned interfaces, the caller releases the moniker it receives.
    HRESULT GetLibraryLocation(IZELDataMoniker** location) override;
    HOST_UNMODELLED(SymbolReserved21)
    HOST_UNMODELLED(SymbolReserved22)
    HRESULT Commit() override;
};

class PreferenceService : public HostObject<IPreferenceService>, public HostService {
public:
    explicit PreferenceService(HostContext& context);

    // These accessors return the concrete classes, so a test can call Store and StoredValues,
    // which the host interfaces do not offer.
    LinePreferences& Line() { return line_; }
    EdgePreferences& Edge() { return edge_; }
    FillPreferences& Fill() { return fill_; }
    FontPreferences& Font() { return font_; }
    TextFramePreferences& TextFrame() { return textFrame_; }
    CalloutPreferences& Callout() { return callout_; }
    SymbolLibraryPreferences& SymbolLibrary() { return symbolLibrary_; }

    // The result is the general category interface. A caller asks it for the specific one, such as
    // ILinePreferences, before using that page's methods.
    HRESULT GetCategory(LONG one, LONG category, IPreferenceCategory** object) override;

private:
    // The categories are direct members and are destroyed with the service. A reference a caller
    // still holds does not keep them alive, so the service has to outlive such use.
    LinePreferences line_;
    EdgePreferences edge_;
    FillPreferences fill_;
    FontPreferences font_;
    TextFramePreferences textFrame_;
    CalloutPreferences callout_;
    SymbolLibraryPreferences symbolLibrary_;
};

}  // namespace host
