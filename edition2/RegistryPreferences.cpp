// The earlier edition's drawing preferences: the defaults its manager starts from, read once
// from the registry, and the defaults written back for every value the registry lacks.
#include "edition2/RegistryPreferences.h"

#include <cstring>

#include "edition2/RegistryPreferenceStore.h"
#include "module/common/ModuleStrings.h"
#include "res/resource.h"
#include "tools/FontsAndStipples.h"

namespace {

// Fills a markup context with fixed defaults, then lets the registry override them value by value.
// The defaults must be set before the load, because the load writes the context's current value
// wherever the registry has none. Small lambdas in the load each handle one kind of value and
// share the store, and the signed, discarded and style variants are built on the plain number and
// real ones. Floats travel as the 32 bits of a DWORD, so 1.0f is written as 0x3F800000. Styles
// that were read also refresh their stipples, and the font is rebuilt last.
DWORD FloatBits(FLOAT value) {
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void SetEarlierEditionDefaults(MarkupModeContext& context) {
    context.lineColor = 0;
    context.lineWidth = 1.0f;
    context.lineStyle = 0;
    context.lineStartStyle = context.lineStartSize = 0;
    context.lineStartLength = context.lineStartWidth = 0;
    context.lineEndStyle = context.lineEndSize = 0;
    context.lineEndLength = context.lineEndWidth = 0;
    context.edgeColor = 0;
    context.edgeWidth = 1.0f;
    context.edgeStyle = 0;
    context.fillColor = 0x0080FFFF;
    context.fillTransparency = 1.0f;
    context.fillStyle = 0;
    context.fontColor = 0;
    context.fontFace = "Courier New";
    context.fontHeight = -13;
    context.fontBold = context.fontItalic = context.fontStrikeout = context.fontUnderline = 0;
    context.textFrameShape = 1;
    context.addPartName = context.addFamilyName = context.addTextToSiblings = 0;
    context.includeLabels = 0;
    context.currentAttribute = "";
    context.selectColor = 0x00FFFFFF;
    context.lineStippleFactor = context.edgeStippleFactor = 4;
    context.lineStipplePattern = context.edgeStipplePattern = 0xFFFF;
    // Sets every bit of the fill pattern, like the two line patterns above. The load replaces a
    // pattern only when its style is found in the registry.
    std::memset(context.fillStipple, 0xFF, sizeof context.fillStipple);
}

void LoadPreferencesFromRegistry(MarkupModeContext& context, RegistryPreferenceStore& store) {
    MarkupModeContext& c = context;
    auto name = [](UINT id) { return module_common::LoadModuleString(id); };
    // A number: read (true); when the registry lacks it, its current value is written back.
    auto number = [&](UINT id, DWORD& field) {
        const CZELString valueName = name(id);
        // Starts as the current value because the reader returns true without writing when the
        // stored type is wrong. The field then keeps its value and the registry entry is left
        // alone.
        DWORD value = field;
        if (store.ReadPreferenceDword(valueName, &value)) {
            field = value;
            return true;
        }
        store.WritePreferenceDword(valueName, field);
        return false;
    };
    auto signedNumber = [&](UINT id, LONG& field) {
        // The casts keep the bit pattern both ways: a font height of -13 is stored as 0xFFFFFFF3
        // and comes back as -13. The result of number is passed on so that callers can tell a read
        // value from one written back.
        DWORD value = static_cast<DWORD>(field);
        const bool read = number(id, value);
        field = static_cast<LONG>(value);
        return read;
    };
    auto real = [&](UINT id, FLOAT& field) {
        const CZELString valueName = name(id);
        // Preloaded for the same reason as in number: a value of the wrong type counts as present
        // but leaves this untouched.
        FLOAT value = field;
        if (store.ReadPreferenceFloat(valueName, &value)) {
            field = value;
        } else {
            store.WritePreferenceDword(valueName, FloatBits(field));
        }
    };
    auto text = [&](UINT id, CZELString& field) {
        const CZELString valueName = name(id);
        const CZELString current = field;
        // Stays null when the value exists but is not a REG_SZ. The field is then kept and nothing
        // is written over the existing entry.
        const char* read = nullptr;
        if (store.ReadPreferenceString(valueName, &read)) {
            if (read != nullptr) {
                field = read;
            }
        } else {
            store.WritePreferenceString(valueName, current);
        }
    };
    // Read and discarded: only a missing value is written back.
    auto discarded = [&](UINT id, DWORD current) {
        // A local copy takes whatever is read, so the context never sees it.
        DWORD ignored = current;
        number(id, ignored);
    };
    auto discardedReal = [&](UINT id, FLOAT current) {
        FLOAT ignored = current;
        real(id, ignored);
    };
    // A style read from the registry brings its stipple; one written back leaves it as it is.
    auto lineStyle = [&](UINT id, LONG& style, USHORT& pattern, LONG& factor) {
        if (signedNumber(id, style))
            GetLineStipple(style, &pattern, &factor);
    };

    number(IDS_PREF_LINE_COLOR, c.lineColor);
    real(IDS_PREF_LINE_WIDTH, c.lineWidth);
    lineStyle(IDS_PREF_LINE_STYLE, c.lineStyle, c.lineStipplePattern, c.lineStippleFactor);
    // Must follow the line width read, since that width is what a missing point size is given.
    // With 2.5 in the registry for the width and no point size, 2.5 is written here, not the
    // default 1.0.
    discardedReal(IDS_PREF_LINE_POINT_SIZE, c.lineWidth);
    signedNumber(IDS_PREF_LINE_BEGIN_STYLE, c.lineStartStyle);
    signedNumber(IDS_PREF_LINE_BEGIN_SIZE, c.lineStartSize);
    signedNumber(IDS_PREF_LINE_BEGIN_SIZE_WIDTH, c.lineStartLength);
    signedNumber(IDS_PREF_LINE_BEGIN_SIZE_HEIGHT, c.lineStartWidth);
    signedNumber(IDS_PREF_LINE_END_STYLE, c.lineEndStyle);
    signedNumber(IDS_PREF_LINE_END_SIZE, c.lineEndSize);
    signedNumber(IDS_PREF_LINE_END_SIZE_WIDTH, c.lineEndLength);
    signedNumber(IDS_PREF_LINE_END_SIZE_HEIGHT, c.lineEndWidth);
    number(IDS_PREF_EDGE_COLOR, c.edgeColor);
    real(IDS_PREF_EDGE_WIDTH, c.edgeWidth);
    lineStyle(IDS_PREF_EDGE_STYLE, c.edgeStyle, c.edgeStipplePattern, c.edgeStippleFactor);
    // Uses the edge width just read, in the same way as the line point size.
    discardedReal(IDS_PREF_EDGE_POINT_SIZE, c.edgeWidth);
    number(IDS_PREF_FILL_COLOR, c.fillColor);
    real(IDS_PREF_FILL_TRANSPARENCY, c.fillTransparency);
    // The pattern is built from the style only after a successful read, so a missing style keeps
    // the pattern already in the context.
    if (signedNumber(IDS_PREF_FILL_STYLE, c.fillStyle))
        BuildFillStipple(c, c.fillStyle);
    discarded(IDS_PREF_FILL_ENABLED, 0);
    number(IDS_PREF_FONT_COLOR, c.fontColor);
    text(IDS_PREF_FONT_NAME, c.fontFace);
    signedNumber(IDS_PREF_FONT_SIZE, c.fontHeight);
    {
        // Packs the four font switches into one number, so that a missing entry is written with
        // the current state. Bold with underline gives 1 + 8 = 9; a stored 6 unpacks to italic and
        // strikeout. Bits above the lowest four are ignored when unpacking.
        DWORD flags = (c.fontBold ? 1u : 0u) | (c.fontItalic ? 2u : 0u) |
                      (c.fontStrikeout ? 4u : 0u) | (c.fontUnderline ? 8u : 0u);
        number(IDS_PREF_FONT_FLAGS, flags);
        c.fontBold = (flags & 1u) != 0;
        c.fontItalic = (flags & 2u) != 0;
        c.fontStrikeout = (flags & 4u) != 0;
        c.fontUnderline = (flags & 8u) != 0;
    }
    signedNumber(IDS_PREF_TEXT_BOUNDING_SHAPE, c.textFrameShape);
    signedNumber(IDS_PREF_TEXT_PART_NAME, c.addPartName);
    signedNumber(IDS_PREF_TEXT_PART_HERITAGE, c.addFamilyName);
    signedNumber(IDS_PREF_TEXT_PART_ATTRIBUTE, c.addTextToSiblings);
    signedNumber(IDS_PREF_TEXT_ATTRIBUTE_LABEL, c.includeLabels);
    text(IDS_PREF_TEXT_CURRENT_ATTRIBUTE, c.currentAttribute);
    number(IDS_PREF_SELECT_COLOR, c.selectColor);
    // Comes after the face, height and flags have been read, so that the font is made from their
    // final values.
    CreateMarkupFont(c);
}
