// The stand-in preference store's categories and pages.
#include "host/PreferenceService.h"

#include <algorithm>
#include <cstring>

#include "hostapi/Monikers.h"
#include "platform/base/UnitText.h"

namespace host {

namespace {

// A section name as the call record writes it (the store's names are ASCII).
std::string SectionName(LPCWSTR section) {
    return section == nullptr ? std::string() : NarrowUnits(std::u16string_view(section));
}

}  // namespace

template <class Values, class... Pages>
HRESULT PreferenceCategory<Values, Pages...>::SelectSection(LPCWSTR section) {
    // The name is converted before the null check because the call record needs it first; the
    // pointer itself is tested below, as null and an empty name give the same text. Enter is
    // reached through this-> so that its lookup waits until the template's bases are known.
    const std::string name = SectionName(section);
    if (auto failure = this->Enter("SelectSection", name)) {
        return *failure;
    }
    if (section == nullptr) {
        return E_POINTER;
    }
    // The page's setters and getters work on this section until the next SelectSection. Nothing is
    // looked up, so a section without values can be selected; its getters and Commit give E_FAIL
    // while it holds nothing.
    selected_ = name;
    return S_OK;
}

template <class Values, class... Pages>
HRESULT PreferenceCategory<Values, Pages...>::EntryExists(LPCWSTR section) {
    const std::string name = SectionName(section);
    if (auto failure = this->Enter("EntryExists", name)) {
        return *failure;
    }
    // Asks for the named section directly and leaves selected_ alone, so a caller can probe one
    // section while it works on another.
    return Stored(name) != nullptr ? S_OK : E_FAIL;
}

// Setters and getters of one value of the selected section. A getter fails while the section
// holds nothing, and leaves its outputs as they were.
#define PREF_SETTER(Class, Method, params, args, store) \
    HRESULT Class::Method params {                      \
        if (auto failure = Enter(#Method, args)) {      \
            return *failure;                            \
        }                                               \
        auto& v = ForSet();                             \
        store;                                          \
        return S_OK;                                    \
    }
// check is the test of the output pointers, and load fills them from v, a name each use below
// relies on. The pointers are tested before the section, so a null output gives E_POINTER even
// when the section holds nothing. For GetWidth, check is width and load is *width = v->width.
#define PREF_GETTER(Class, Method, params, check, load) \
    HRESULT Class::Method params {                      \
        if (auto failure = Enter(#Method)) {            \
            return *failure;                            \
        }                                               \
        if (!(check)) {                                 \
            return E_POINTER;                           \
        }                                               \
        const auto* v = ForGet();                       \
        if (v == nullptr) {                             \
            return E_FAIL;                              \
        }                                               \
        load;                                           \
        return S_OK;                                    \
    }
// Commit writes nothing: a setter's change is already in the section's values through the
// reference from ForSet. The answer only tells whether the selected section holds values.
#define PREF_COMMIT(Class)                          \
    HRESULT Class::Commit() {                       \
        if (auto failure = Enter("Commit")) {       \
            return *failure;                        \
        }                                           \
        return ForGet() != nullptr ? S_OK : E_FAIL; \
    }
// Carries a list with commas through PREF_SETTER as one macro argument: ARGS(r, g, b) arrives as a
// single args, and the call becomes Enter("SetColor", r, g, b). Without it the preprocessor would
// count each item as an argument of its own.
#define ARGS(...) __VA_ARGS__

// Lines and outlines share their values.
#define LINE_LIKE_PAGE(Class)                                                                   \
    PREF_SETTER(Class, SetColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),                    \
                v.colour = (Rgb{r, g, b}))                                                      \
    PREF_GETTER(Class, GetColor, (FLOAT * r, FLOAT * g, FLOAT * b), r&& g&& b,                  \
                (*r = v->colour.red, *g = v->colour.green, *b = v->colour.blue))                \
    PREF_SETTER(Class, SetWidth, (FLOAT width), width, v.width = width)                         \
    PREF_GETTER(Class, GetWidth, (FLOAT * width), width, *width = v->width)                     \
    PREF_SETTER(Class, SetUnitsMode, (LONG mode), mode, v.unitsMode = mode)                     \
    PREF_SETTER(Class, SetUnitWidth, (FLOAT width, LONG unit), ARGS(width, unit),               \
                (v.unitWidth = width, v.unit = unit))                                           \
    PREF_GETTER(Class, GetUnitWidth, (FLOAT * width, LONG * unit), width&& unit,                \
                (*width = v->unitWidth, *unit = v->unit))                                       \
    PREF_SETTER(Class, SetStyle, (LONG style, LONG factor, LONG pattern),                       \
                ARGS(style, factor, pattern),                                                   \
                (v.style = style, v.factor = factor, v.pattern = static_cast<USHORT>(pattern))) \
    PREF_GETTER(Class, GetStyle, (LONG * style, LONG * factor, USHORT * pattern),               \
                style&& factor&& pattern,                                                       \
                (*style = v->style, *factor = v->factor, *pattern = v->pattern))                \
    PREF_COMMIT(Class)

// Each use writes out the same methods for its class, so a change in the macro alters both pages.
// Width and unit width are separate values, and setting one does not convert or change the other.
// The pattern arrives as LONG but is kept in 16 bits: 0x1F0F0 is stored and returned as 0xF0F0.
LINE_LIKE_PAGE(LinePreferences)
LINE_LIKE_PAGE(EdgePreferences)

PREF_SETTER(LinePreferences, SetLineEnds, (LONG ss, LONG sz, LONG es, LONG ez),
            ARGS(ss, sz, es, ez),
            (v.startStyle = ss, v.startSize = sz, v.endStyle = es, v.endSize = ez))
PREF_GETTER(LinePreferences, GetLineEnds, (LONG * ss, LONG* sz, LONG* es, LONG* ez),
            ss&& sz&& es&& ez,
            (*ss = v->startStyle, *sz = v->startSize, *es = v->endStyle, *ez = v->endSize))

void LinePreferences::DecorationExtents(LONG sizeCode, LONG& width, LONG& length) {
    // Both sizes grow in a straight line with the code: 0 gives 4 by 8, 3 gives 10 by 17 and 8
    // gives 20 by 32. The range is not checked here, so direct callers must keep to the codes that
    // GetDecorationExtents accepts.
    width = 4 + 2 * sizeCode;
    length = 8 + 3 * sizeCode;
}

// The answer depends on sizeCode alone, not on the selected section, so it can be asked before
// SelectSection or on a section without values.
HRESULT LinePreferences::GetDecorationExtents(LONG sizeCode, LONG* width, LONG* length) {
    if (auto failure = Enter("GetDecorationExtents", sizeCode)) {
        return *failure;
    }
    if (width == nullptr || length == nullptr) {
        return E_POINTER;
    }
    // Codes 0 and 8 are both accepted; -1 or 9 is refused before the outputs are written.
    if (sizeCode < 0 || sizeCode > 8) {
        return E_INVALIDARG;
    }
    DecorationExtents(sizeCode, *width, *length);
    return S_OK;
}

// The parentheses round the stores are needed: braces do not hide commas from the preprocessor, so
// Rgb{r, g, b} alone would split into several macro arguments. Colour and transparency are set in
// one call, so changing one means passing the other again.
PREF_SETTER(FillPreferences, SetColor, (FLOAT r, FLOAT g, FLOAT b, FLOAT t), ARGS(r, g, b, t),
            (v.colour = Rgb{r, g, b}, v.transparency = t))
PREF_GETTER(FillPreferences, GetColor, (FLOAT * r, FLOAT* g, FLOAT* b, FLOAT* t), r&& g&& b&& t,
            (*r = v->colour.red, *g = v->colour.green, *b = v->colour.blue, *t = v->transparency))
PREF_SETTER(FillPreferences, SetFillMode, (LONG filled), filled, v.filled = filled)
PREF_GETTER(FillPreferences, GetFillMode, (LONG * filled), filled, *filled = v->filled)
PREF_COMMIT(FillPreferences)

HRESULT FillPreferences::SetPattern(LONG style, const BYTE* stipple) {
    if (auto failure = Enter("SetPattern", style, stipple)) {
        return *failure;
    }
    // PREF_SETTER does not check its inputs, so this setter is written out to refuse a null
    // stipple. ForSet comes after the test, so a refused call does not reach the section's values.
    if (stipple == nullptr) {
        return E_POINTER;
    }
    auto& v = ForSet();
    v.style = style;
    // No length is passed: the caller's array must hold as many bytes as the stored one, and all
    // of them are read.
    std::copy(stipple, stipple + v.stipple.size(), v.stipple.begin());
    return S_OK;
}

// The output buffer must take the full stored stipple, as no length is passed here either. The
// comma operator keeps load a single expression.
PREF_GETTER(FillPreferences, GetPattern, (LONG * style, BYTE* stipple), style&& stipple,
            (*style = v->style, std::copy(v->stipple.begin(), v->stipple.end(), stipple)))

PREF_SETTER(FontPreferences, SetColor, (FLOAT r, FLOAT g, FLOAT b), ARGS(r, g, b),
            v.colour = (Rgb{r, g, b}))
PREF_GETTER(FontPreferences, GetColor, (FLOAT * r, FLOAT* g, FLOAT* b), r&& g&& b,
            (*r = v->colour.red, *g = v->colour.green, *b = v->colour.blue))
PREF_SETTER(FontPreferences, SetFaceName, (LPCSTR face), Text{face},
            v.face = face != nullptr ? face : "")
PREF_SETTER(FontPreferences, SetHeight, (LONG height), height, v.height = height)
PREF_GETTER(FontPreferences, GetHeight, (LONG * height), height, *height = v->height)
PREF_SETTER(FontPreferences, SetFontStyle, (LONG b, LONG i, LONG s, LONG u), ARGS(b, i, s, u),
            (v.bold = b, v.italic = i, v.strikeout = s, v.underline = u))
PREF_GETTER(FontPreferences, GetFontStyle, (LONG * b, LONG* i, LONG* s, LONG* u), b&& i&& s&& u,
            (*b = v->bold, *i = v->italic, *s = v->strikeout, *u = v->underline))
PREF_COMMIT(FontPreferences)

// The face goes into the caller's 256 bytes, cut to 255 characters and terminated.
PREF_GETTER(FontPreferences, GetFaceName, (char* face), face,
            (std::memset(face, 0, 256),
             std::memcpy(face, v->face.data(), std::min<size_t>(v->face.size(), 255))))

PREF_SETTER(TextFramePreferences, SetFrameShape, (LONG value), value, v.shape = value)
PREF_GETTER(TextFramePreferences, GetFrameShape, (LONG * value), value, *value = v->shape)
PREF_COMMIT(TextFramePreferences)
PREF_SETTER(TextFramePreferences, SetUnitsMode, (LONG value), value, v.unitsMode = value)
PREF_SETTER(TextFramePreferences, SetFrameSizeMode, (LONG value), value, v.sizeMode = value)
PREF_GETTER(TextFramePreferences, GetFrameSizeMode, (LONG * value), value, *value = v->sizeMode)
PREF_SETTER(TextFramePreferences, SetFrameSize1, (FLOAT value), value, v.size1 = value)
PREF_GETTER(TextFramePreferences, GetFrameSize1, (FLOAT * value), value, *value = v->size1)
PREF_SETTER(TextFramePreferences, SetFrameSize2, (FLOAT value), value, v.size2 = value)
PREF_GETTER(TextFramePreferences, GetFrameSize2, (FLOAT * value), value, *value = v->size2)
PREF_SETTER(TextFramePreferences, SetFrameSizeUnit, (LONG value), value, v.sizeUnit = value)
PREF_GETTER(TextFramePreferences, GetFrameSizeUnit, (LONG * value), value, *value = v->sizeUnit)
PREF_SETTER(TextFramePreferences, SetAddPartName, (LONG value), value, v.addPartName = value)
PREF_GETTER(TextFramePreferences, GetAddPartName, (LONG * value), value, *value = v->addPartName)
PREF_SETTER(TextFramePreferences, SetAddFamilyName, (LONG value), value, v.addFamilyName = value)
PREF_GETTER(TextFramePreferences, GetAddFamilyName, (LONG * value), value,
            *value = v->addFamilyName)
PREF_SETTER(TextFramePreferences, SetAddAttributes, (LONG value), value, v.addAttributes = value)
PREF_GETTER(TextFramePreferences, GetAddAttributes, (LONG * value), value,
            *value = v->addAttributes)
PREF_SETTER(TextFramePreferences, SetIncludeLabels, (LONG value), value, v.includeLabels = value)
PREF_GETTER(TextFramePreferences, GetIncludeLabels, (LONG * value), value,
            *value = v->includeLabels)
PREF_SETTER(TextFramePreferences, SetTextFrameStyle, (LONG value), value, v.frameStyle = value)
PREF_GETTER(TextFramePreferences, GetTextFrameStyle, (LONG * value), value, *value = v->frameStyle)
PREF_SETTER(TextFramePreferences, SetAttributeFilter, (LPCWSTR filter), SectionName(filter),
            v.attributeFilter = filter != nullptr ? std::u16string(filter) : std::u16string())

HRESULT TextFramePreferences::GetAttributeFilter(ULONG* length, WCHAR* buffer) {
    // The member pointer tells StoredText which text of TextFrameValues to hand out. The method
    // name is passed along because this method does not call Enter itself.
    // CalloutPreferences::GetNextAlphaId works the same way with narrow characters.
    return StoredText("GetAttributeFilter", &TextFrameValues::attributeFilter, length, buffer);
}

HRESULT TextFramePreferences::AddFilterName(LPCWSTR displayName) {
    if (auto failure = Enter("AddFilterName", SectionName(displayName))) {
        return *failure;
    }
    // The name goes to a list of the page, not to the selected section's values, so selecting
    // another section does not change it. Names stay in call order with duplicates, and a null one
    // is added as an empty name.
    filterNames_.push_back(displayName != nullptr ? displayName : u"");
    return S_OK;
}

// The methods count from 1 and the array from 0: SetCalloutValue3 stores into values[2], and
// GetCalloutValue3 reads it from there. The values are kept as given, with no range check.
PREF_SETTER(CalloutPreferences, SetCalloutValue1, (LONG value), value, v.values[0] = value)
PREF_GETTER(CalloutPreferences, GetCalloutValue1, (LONG * value), value, *value = v->values[0])
PREF_SETTER(CalloutPreferences, SetCalloutValue2, (LONG value), value, v.values[1] = value)
PREF_GETTER(CalloutPreferences, GetCalloutValue2, (LONG * value), value, *value = v->values[1])
PREF_SETTER(CalloutPreferences, SetCalloutValue3, (LONG value), value, v.values[2] = value)
PREF_GETTER(CalloutPreferences, GetCalloutValue3, (LONG * value), value, *value = v->values[2])
PREF_SETTER(CalloutPreferences, SetCalloutValue4, (LONG value), value, v.values[3] = value)
PREF_GETTER(CalloutPreferences, GetCalloutValue4, (LONG * value), value, *value = v->values[3])
PREF_SETTER(CalloutPreferences, SetCalloutValue5, (LONG value), value, v.values[4] = value)
PREF_GETTER(CalloutPreferences, GetCalloutValue5, (LONG * value), value, *value = v->values[4])
PREF_SETTER(CalloutPreferences, SetNextAlphaId, (LPCSTR id), Text{id},
            v.nextAlphaId = id != nullptr ? id : "")

HRESULT CalloutPreferences::GetNextAlphaId(ULONG* length, char* buffer) {
    return StoredText("GetNextAlphaId", &CalloutValues::nextAlphaId, length, buffer);
}

PREF_SETTER(SymbolLibraryPreferences, SetSymbolValue1, (LONG value), value, v.values[0] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolValue1, (LONG * value), value, *value = v->values[0])
PREF_SETTER(SymbolLibraryPreferences, SetSymbolValue2, (LONG value), value, v.values[1] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolValue2, (LONG * value), value, *value = v->values[1])
PREF_SETTER(SymbolLibraryPreferences, SetSymbolValue3, (LONG value), value, v.values[2] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolValue3, (LONG * value), value, *value = v->values[2])
PREF_SETTER(SymbolLibraryPreferences, SetUnitsMode, (LONG value), value, v.unitsMode = value)
PREF_SETTER(SymbolLibraryPreferences, SetSymbolExtent1, (FLOAT value), value, v.extents[0] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolExtent1, (FLOAT * value), value,
            *value = v->extents[0])
PREF_SETTER(SymbolLibraryPreferences, SetSymbolExtent2, (FLOAT value), value, v.extents[1] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolExtent2, (FLOAT * value), value,
            *value = v->extents[1])
PREF_SETTER(SymbolLibraryPreferences, SetSymbolExtent3, (FLOAT value), value, v.extents[2] = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolExtent3, (FLOAT * value), value,
            *value = v->extents[2])
PREF_SETTER(SymbolLibraryPreferences, SetSymbolExtentUnit, (LONG value), value,
            v.extentUnit = value)
PREF_GETTER(SymbolLibraryPreferences, GetSymbolExtentUnit, (LONG * value), value,
            *value = v->extentUnit)
PREF_COMMIT(SymbolLibraryPreferences)

// The store keeps the folder a moniker names, not the module's moniker object, and hands out
// a moniker of its own for it.
PREF_SETTER(SymbolLibraryPreferences, SetLibraryLocation, (IZELDataMoniker * location), location,
            v.location = std::string(static_cast<const char*>(MkGetLocalCopyPath(location))))

HRESULT SymbolLibraryPreferences::GetLibraryLocation(IZELDataMoniker** location) {
    // Cleared before Enter, so that a failure on the way, including one from Enter, leaves the
    // caller a null pointer. PREF_GETTER leaves outputs as they were, so it would not do here.
    if (location != nullptr) {
        *location = nullptr;
    }
    if (auto failure = Enter("GetLibraryLocation")) {
        return *failure;
    }
    if (location == nullptr) {
        return E_POINTER;
    }
    const auto* v = ForGet();
    if (v == nullptr) {
        return E_FAIL;
    }
    // The section has values but no library folder: the answer is S_OK with a null moniker, so the
    // caller must test the pointer as well as the result.
    if (v->location.empty()) {
        return S_OK;
    }
    return MkCreateMoniker(v->location.c_str(), location);
}

#undef PREF_SETTER
#undef PREF_GETTER
#undef PREF_COMMIT
#undef LINE_LIKE_PAGE
#undef ARGS

// The pages are members built on the same context and live as long as the service. GetCategory
// hands out these same objects, so a section selected through one pointer also holds for another
// pointer to that page.
PreferenceService::PreferenceService(HostContext& context)
    : HostObject(context, "PreferenceService"),
      line_(context),
      edge_(context),
      fill_(context),
      font_(context),
      textFrame_(context),
      callout_(context),
      symbolLibrary_(context) {}

HRESULT PreferenceService::GetCategory(LONG one, LONG category, IPreferenceCategory** object) {
    if (object != nullptr) {
        *object = nullptr;
    }
    if (auto failure = Enter("GetCategory", one, category)) {
        return *failure;
    }
    if (object == nullptr) {
        return E_POINTER;
    }
    namespace kind = hostapi::preference_category;
    // The first argument takes no part in the choice and only goes to Enter. A new page needs a
    // case below; an unlisted category is refused with *object still null.
    IPreferenceCategory* found = nullptr;
    switch (category) {
        case kind::kLine:
            found = &line_;
            break;
        case kind::kEdge:
            found = &edge_;
            break;
        case kind::kFill:
            found = &fill_;
            break;
        case kind::kFont:
            found = &font_;
            break;
        case kind::kTextFrame:
            found = &textFrame_;
            break;
        case kind::kCallout:
            found = &callout_;
            break;
        case kind::kSymbolLibrary:
            found = &symbolLibrary_;
            break;
        default:
            return E_INVALIDARG;
    }
    // By the COM rule the caller gets a reference of its own and must release it, so the count is
    // raised before the pointer is handed out.
    found->AddRef();
    *object = found;
    return S_OK;
}

// The bodies of SelectSection and EntryExists are in a .cpp, so callers outside it link against
// these instantiations. They must come after the definitions above, and a new page type with other
// arguments needs its own line.
template class PreferenceCategory<LineValues, ILinePreferences>;
// Edges share the values type of lines, but the other interface makes this a separate class that
// the line above does not cover.
template class PreferenceCategory<LineValues, IEdgePreferences>;
template class PreferenceCategory<FillValues, IFillPreferences>;
template class PreferenceCategory<FontValues, IFontPreferences>;
// Both interfaces belong in the list: the arguments must match the page's base exactly, or a
// different class is instantiated.
template class PreferenceCategory<TextFrameValues, ITextFramePreferences, ITextFrameStyle>;
template class PreferenceCategory<CalloutValues, ICalloutPreferences>;
template class PreferenceCategory<SymbolLibraryValues, ISymbolLibraryPreferences>;

}  // namespace host
