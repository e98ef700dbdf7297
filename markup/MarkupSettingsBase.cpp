// The settings interfaces over the current mode context: setters with their range rules, getters
// with the null-pointer and copy-out rules, and the conversions between the host's numbers and
// the context's (colour floats and bytes, points and font heights, line-end size codes).
#include "markup/MarkupSettingsBase.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "hostapi/StringHelper.h"
#include "module/Edition.h"
#include "module/common/ModuleState.h"
#include "module/common/WideText.h"
#include "platform/base/FloatToInt.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Paint.h"
#include "tools/FontsAndStipples.h"

namespace {

// Line-end decoration sizes by code: the decoration's length and width.
struct LineEndExtents {
    // Unscaled extents: the start decoration takes them as they stand, while the end decoration
    // multiplies them by the line width.
    LONG length;
    LONG width;
};
// The position in this table is the size code, so code 0 is 6 by 3, code 5 is 6 by 12 and code 8
// is 12 by 12. Reordering the rows would change the meaning of codes already stored in a context.
constexpr LineEndExtents kLineEndSizes[] = {{6, 3},  {10, 5}, {12, 6},  {3, 6},  {5, 10},
                                            {6, 12}, {6, 6},  {10, 10}, {12, 12}};
// Must stay the index of the table's last row. Raising it without adding a row would let
// SetLineStartSize and SetLineEndSize read past the end.
constexpr LONG kLastLineEndSize = 8;
// Unsigned, as is the fill limit, to match the comparison in StyleOrZero.
constexpr ULONG kLastLineStyle = 4;
constexpr ULONG kLastFillStyle = 6;
constexpr LONG kLastFrameShape = 2;
// Signed on purpose: FontHeightFromPoints negates it, and an unsigned 72 would wrap to a huge
// positive divisor instead of giving -72.
constexpr LONG kPointsPerInch = 72;
// When no device tells its resolution, the resolution displays start with.
constexpr int kFallbackLogPixels = 96;

// A code outside first..last is stored as 0.
LONG CodeOrZero(LONG value, LONG last) {
    // With a last code of 8, both 9 and -1 give 0, so the result can index a table that has rows 0
    // to 8.
    return value < 0 || value > last ? 0 : value;
}

// The style checks compare unsigned, so that a negative style is out of range too.
LONG StyleOrZero(LONG value, ULONG last) {
    // As an unsigned value -1 is 0xFFFFFFFF, which is above any limit used here, so one comparison
    // covers both ends of the range.
    return static_cast<ULONG>(value) > last ? 0 : value;
}

// Each channel is reduced to a byte on its own, so an excess in one never spills into its
// neighbour. RGB puts red in the lowest byte: 255, 128, 0 packs to 0x000080FF.
COLORREF PackColor(FLOAT red, FLOAT green, FLOAT blue) {
    return RGB(ColorByteFromFloat(red), ColorByteFromFloat(green), ColorByteFromFloat(blue));
}

HRESULT UnpackColor(COLORREF color, FLOAT* red, FLOAT* green, FLOAT* blue) {
    // All three pointers are checked before the first write, so a failing call leaves the caller's
    // values untouched.
    if (red == nullptr || green == nullptr || blue == nullptr) {
        return E_POINTER;
    }
    *red = GetRValue(color);
    *green = GetGValue(color);
    *blue = GetBValue(color);
    return S_OK;
}

// Value is deduced from both arguments, so the field and the caller's pointer must have exactly
// the same type; a BOOL field with a LONG pointer does not compile. On a null pointer nothing is
// written.
template <typename Value>
HRESULT CopyOut(const Value& field, Value* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = field;
    return S_OK;
}

// Clamps before narrowing, because a plain cast of a value outside the LONG range would keep only
// its low 32 bits and could flip the sign.
LONG SaturateToLong(std::int64_t value) {
    if (value < std::numeric_limits<LONG>::min()) {
        return std::numeric_limits<LONG>::min();
    }
    if (value > std::numeric_limits<LONG>::max()) {
        return std::numeric_limits<LONG>::max();
    }
    return static_cast<LONG>(value);
}

// A decoration extent scaled by the line width, in the width's own single precision.
LONG ScaledExtent(FLOAT lineWidth, LONG extent) {
    // The fraction is dropped, not rounded: width 1.5 and extent 5 make 7.5, stored as 7. A thin
    // line can bring an extent down to 0, as width 0.25 with extent 3 does.
    return TruncateToInt<LONG>(lineWidth * static_cast<FLOAT>(extent));
}

}  // namespace

BYTE ColorByteFromFloat(FLOAT channel) {
    // The mask works on the unsigned form of the truncated number: -1 is 0xFFFFFFFF, whose low
    // byte is 255, and 300 is 0x12C, whose low byte is 0x2C or 44. A fraction never rounds up, so
    // 255.9 stays 255 and does not wrap to 0.
    return static_cast<BYTE>(static_cast<ULONG>(TruncateToInt<LONG>(channel)) & 0xFFu);
}

int MarkupFontLogPixelsY() {
    CWnd* mainWindow = AfxGetMainWnd();
    const HWND window = mainWindow != nullptr ? mainWindow->GetSafeHwnd() : nullptr;
    int logPixels = 0;
    // A null window must not reach GetDC, which would then return the screen's context. If GetDC
    // itself fails, control also passes to the else branch.
    if (HDC dc = window != nullptr ? GetDC(window) : nullptr) {
        logPixels = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(window, dc);
    } else if (HDC display = CreateCompatibleDC(nullptr)) {
        // Without a main window, a context of the display, as the screen's would be.
        logPixels = GetDeviceCaps(display, LOGPIXELSY);
        // A context made by CreateCompatibleDC is freed with DeleteDC, whereas the one from GetDC
        // above goes back through ReleaseDC with the same window.
        DeleteDC(display);
    }
    // Covers both the case where no context could be had and a device that reports 0, so callers
    // get a positive resolution they can divide by.
    return logPixels > 0 ? logPixels : kFallbackLogPixels;
}

// At 96 dots per inch, 12 points give 1152 / -72 = -16, and 10 points give 960 / -72 = -13.3, cut
// to -13. In a LOGFONT a negative height asks for a character height and a positive one for a cell
// height, so the sign matters.
LONG FontHeightFromPoints(LONG points, int logPixelsY) {
    // In 64 bits, where the product of any size and resolution fits.
    const std::int64_t product = std::int64_t{points} * logPixelsY;
    return SaturateToLong(product / -kPointsPerInch);
}

// Inverse of FontHeightFromPoints for the negative heights it makes from positive sizes. The two
// must be given the same resolution for a size to come back unchanged.
LONG PointsFromFontHeight(LONG height, int logPixelsY) {
    if (logPixelsY <= 0) {
        return 0;
    }
    const double inches = static_cast<double>(height) / logPixelsY;
    // The 0.5 turns truncation into rounding for negative heights: -13 at 96 dots per inch is 9.75
    // points, plus 0.5 is 10.25, cut to 10. Without it, a size of 10 would read back as 9.
    return TruncateToInt<LONG>(0.5 - inches * kPointsPerInch);
}

// The leading :: is needed because this member hides the free function of the same name; an
// unqualified call would find only the member, which takes no argument.
void MarkupSettingsBase::CreateMarkupFont() {
    ::CreateMarkupFont(CurrentContext());
}

// IMarkupSettings

HRESULT MarkupSettingsBase::SetLineColor(FLOAT red, FLOAT green, FLOAT blue) {
    // Every interface method in this class starts with this macro, ahead of its first use of the
    // context or a member; a new method should keep that order.
    ANNOVEX_MODULE_STATE();
    CurrentContext().lineColor = PackColor(red, green, blue);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineStyle(LONG value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    // An out-of-range style is not reported: the host gets S_OK and reads back 0 from
    // GetLineStyle.
    context.lineStyle = StyleOrZero(value, kLastLineStyle);
    // Looks up the pattern by the stored style, not the raw argument, so that style, pattern and
    // factor agree. Code that writes lineStyle directly has to refresh the other two as well.
    GetLineStipple(context.lineStyle, &context.lineStipplePattern, &context.lineStippleFactor);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineWidth(FLOAT value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.lineWidth = value;
    // Line and edge widths share this one flag, so a change to either marks the derived widths as
    // out of date. It is set even when the new width equals the old.
    context.unitWidthsStale = 1;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().edgeColor = PackColor(red, green, blue);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetEdgeStyle(LONG value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.edgeStyle = StyleOrZero(value, kLastLineStyle);
    // Edges use the same style range and stipple lookup as lines but keep the result in fields of
    // their own.
    GetLineStipple(context.edgeStyle, &context.edgeStipplePattern, &context.edgeStippleFactor);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetEdgeWidth(FLOAT value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.edgeWidth = value;
    context.unitWidthsStale = 1;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFillColor(FLOAT red, FLOAT green, FLOAT blue) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fillColor = PackColor(red, green, blue);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFillStyle(LONG value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.fillStyle = StyleOrZero(value, kLastFillStyle);
    // Runs after the range check, so a style of 7 builds the stipple of style 0, matching what
    // GetFillStyle then reports.
    BuildFillStipple(context, context.fillStyle);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontColor(FLOAT red, FLOAT green, FLOAT blue) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fontColor = PackColor(red, green, blue);
    // The rebuild works from the context's font fields, so it has to follow the assignment; in the
    // other order the font would lag one change behind. The other font setters keep the same
    // order.
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontFace(WCHAR* face) {
    ANNOVEX_MODULE_STATE();
    // The host passes wide text but the context keeps 8-bit text, so GetFontFace returns the name
    // as it came out of that conversion.
    CurrentContext().fontFace = module_common::AnsiFromWide(face);
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontBold(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fontBold = value;
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontItalic(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fontItalic = value;
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontStrikeout(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fontStrikeout = value;
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontUnderline(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().fontUnderline = value;
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFontSize(LONG value) {
    ANNOVEX_MODULE_STATE();
    // What is stored is a device height, not the point size. If the resolution differs by the time
    // GetFontSize runs, the answer does too: 12 points set at 96 is -16, which reads as 8 points
    // at 144.
    CurrentContext().fontHeight = FontHeightFromPoints(value, MarkupFontLogPixelsY());
    CreateMarkupFont();
    return S_OK;
}

HRESULT MarkupSettingsBase::SetFillTransparency(FLOAT value) {
    ANNOVEX_MODULE_STATE();
    // Stored as given, with no range check.
    CurrentContext().fillTransparency = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetAddPartName(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().addPartName = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetAddFamilyName(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().addFamilyName = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetTextFrameShape(LONG value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().textFrameShape = CodeOrZero(value, kLastFrameShape);
    return S_OK;
}

// ITextOptionSettings, ITextLabelSettings

HRESULT MarkupSettingsBase::SetAddTextToSiblings(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().addTextToSiblings = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetCurrentAttribute(WCHAR* attribute) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().currentAttribute = module_common::AnsiFromWide(attribute);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetIncludeLabels(BOOL value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().includeLabels = value;
    return S_OK;
}

// IPreferenceSync

HRESULT MarkupSettingsBase::SyncPreferences() {
    ANNOVEX_MODULE_STATE();
    // The 1 selects saving. Unlike the setters, which return S_OK, this passes on the result of
    // the exchange.
    return ExchangePreferences(1);
}

// ILineEndSettings

HRESULT MarkupSettingsBase::SetLineStartStyle(LONG value) {
    ANNOVEX_MODULE_STATE();
    // The highest style comes from the edition, not from a constant, so the limit on accepted
    // codes can differ between editions.
    CurrentContext().lineStartStyle = CodeOrZero(value, Edition().lastLineEndStyle);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineStartSize(LONG value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.lineStartSize = CodeOrZero(value, kLastLineEndSize);
    // Indexes with the code just checked and stored, never with the argument: a value of 9 is
    // stored as 0 and selects 6 by 3.
    const LineEndExtents& extents = kLineEndSizes[context.lineStartSize];
    // Replaces any length and width set one by one, so a host that wants its own extents must call
    // SetLineStartLength and SetLineStartWidth after this.
    context.lineStartLength = extents.length;
    context.lineStartWidth = extents.width;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineEndStyle(LONG value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().lineEndStyle = CodeOrZero(value, Edition().lastLineEndStyle);
    return S_OK;
}

// The end decoration grows with the line width; the start decoration does not.
HRESULT MarkupSettingsBase::SetLineEndSize(LONG value) {
    ANNOVEX_MODULE_STATE();
    MarkupModeContext& context = CurrentContext();
    context.lineEndSize = CodeOrZero(value, kLastLineEndSize);
    const LineEndExtents& extents = kLineEndSizes[context.lineEndSize];
    // Uses the line width at the time of this call: size code 1 at width 2 gives 20 by 10.
    // SetLineWidth does not recompute these extents, so the width should be set before the size.
    context.lineEndLength = ScaledExtent(context.lineWidth, extents.length);
    context.lineEndWidth = ScaledExtent(context.lineWidth, extents.width);
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineStartLength(LONG value) {
    ANNOVEX_MODULE_STATE();
    // Leaves lineStartSize as it was, so the size code read back afterwards need not match the
    // extents in use.
    CurrentContext().lineStartLength = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineStartWidth(LONG value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().lineStartWidth = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineEndLength(LONG value) {
    ANNOVEX_MODULE_STATE();
    // Taken as a final extent: the line width is not applied to it, unlike the extents
    // SetLineEndSize works out.
    CurrentContext().lineEndLength = value;
    return S_OK;
}

HRESULT MarkupSettingsBase::SetLineEndWidth(LONG value) {
    ANNOVEX_MODULE_STATE();
    CurrentContext().lineEndWidth = value;
    return S_OK;
}

// IMarkupSettingsQuery

HRESULT MarkupSettingsBase::GetLineColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    ANNOVEX_MODULE_STATE();
    // Channels come back as whole numbers from 0 to 255, after the wrap made when the colour was
    // set: a red of 300 reads back as 44.
    return UnpackColor(CurrentContext().lineColor, red, green, blue);
}

HRESULT MarkupSettingsBase::GetLineStyle(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineStyle, value);
}

HRESULT MarkupSettingsBase::GetLineWidth(FLOAT* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineWidth, value);
}

HRESULT MarkupSettingsBase::GetEdgeColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    ANNOVEX_MODULE_STATE();
    return UnpackColor(CurrentContext().edgeColor, red, green, blue);
}

HRESULT MarkupSettingsBase::GetEdgeStyle(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().edgeStyle, value);
}

HRESULT MarkupSettingsBase::GetEdgeWidth(FLOAT* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().edgeWidth, value);
}

HRESULT MarkupSettingsBase::GetFillColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    ANNOVEX_MODULE_STATE();
    return UnpackColor(CurrentContext().fillColor, red, green, blue);
}

HRESULT MarkupSettingsBase::GetFillStyle(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fillStyle, value);
}

HRESULT MarkupSettingsBase::GetFontColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    ANNOVEX_MODULE_STATE();
    return UnpackColor(CurrentContext().fontColor, red, green, blue);
}

HRESULT MarkupSettingsBase::GetFontFace(ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    return CStringHelper::GetString(CurrentContext().fontFace, length, buffer);
}

HRESULT MarkupSettingsBase::GetFontBold(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fontBold, value);
}

HRESULT MarkupSettingsBase::GetFontItalic(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fontItalic, value);
}

HRESULT MarkupSettingsBase::GetFontStrikeout(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fontStrikeout, value);
}

HRESULT MarkupSettingsBase::GetFontUnderline(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fontUnderline, value);
}

HRESULT MarkupSettingsBase::GetFontSize(LONG* value) {
    ANNOVEX_MODULE_STATE();
    // Checked ahead of the conversion, so a null pointer costs no device query.
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = PointsFromFontHeight(CurrentContext().fontHeight, MarkupFontLogPixelsY());
    return S_OK;
}

HRESULT MarkupSettingsBase::GetFillTransparency(FLOAT* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().fillTransparency, value);
}

HRESULT MarkupSettingsBase::GetAddPartName(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().addPartName, value);
}

HRESULT MarkupSettingsBase::GetAddFamilyName(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().addFamilyName, value);
}

HRESULT MarkupSettingsBase::GetTextFrameShape(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().textFrameShape, value);
}

HRESULT MarkupSettingsBase::GetAddTextToSiblings(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().addTextToSiblings, value);
}

HRESULT MarkupSettingsBase::GetCurrentAttribute(ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    return CStringHelper::GetString(CurrentContext().currentAttribute, length, buffer);
}

HRESULT MarkupSettingsBase::GetIncludeLabels(BOOL* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().includeLabels, value);
}

HRESULT MarkupSettingsBase::GetLineStartStyle(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineStartStyle, value);
}

HRESULT MarkupSettingsBase::GetLineStartSize(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineStartSize, value);
}

HRESULT MarkupSettingsBase::GetLineEndStyle(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineEndStyle, value);
}

HRESULT MarkupSettingsBase::GetLineEndSize(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineEndSize, value);
}

HRESULT MarkupSettingsBase::GetLineStartLength(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineStartLength, value);
}

HRESULT MarkupSettingsBase::GetLineStartWidth(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineStartWidth, value);
}

HRESULT MarkupSettingsBase::GetLineEndLength(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineEndLength, value);
}

HRESULT MarkupSettingsBase::GetLineEndWidth(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().lineEndWidth, value);
}

HRESULT MarkupSettingsBase::GetCalloutValue1(LONG* value) {
    ANNOVEX_MODULE_STATE();
    // Read from this object, not from the context. No method of this class writes the callout
    // fields, so they keep their initial values until the derived class changes them.
    return CopyOut(calloutSetting1, value);
}

HRESULT MarkupSettingsBase::GetCalloutValue2(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(calloutSetting2, value);
}

// 8-bit copy-out: no buffer asks for the length; a buffer not longer than the text is E_FAIL
// and nothing is copied.
HRESULT MarkupSettingsBase::GetNextAlphaCalloutId(ULONG* length, char* buffer) {
    ANNOVEX_MODULE_STATE();
    if (length == nullptr) {
        return E_POINTER;
    }
    const auto count = static_cast<ULONG>(nextAlphaCalloutId.GetLength());
    if (buffer != nullptr) {
        // Equality fails too, because the terminating NUL needs a place: for the initial "A" the
        // count is 1 and the buffer must hold at least 2. On this failure the caller's length is
        // left as it was and does not report the size needed.
        if (*length <= count) {
            return E_FAIL;
        }
        std::memcpy(buffer, static_cast<const char*>(nextAlphaCalloutId), count);
        buffer[count] = '\0';
    }
    *length = count;
    // The length handed back leaves out the NUL, so a caller that asked for it without a buffer
    // must add one before calling again.
    return S_OK;
}

HRESULT MarkupSettingsBase::GetCalloutValue3(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(calloutSetting3, value);
}

HRESULT MarkupSettingsBase::GetCalloutValue4(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(calloutSetting4, value);
}

HRESULT MarkupSettingsBase::GetCalloutValue5(LONG* value) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(calloutSetting5, value);
}

// ITextFrameStyle

HRESULT MarkupSettingsBase::SetTextFrameStyle(LONG style) {
    ANNOVEX_MODULE_STATE();
    // Any value is kept as it is, whereas SetTextFrameShape turns codes outside 0 to 2 into 0.
    CurrentContext().textFrameStyle = style;
    return S_OK;
}

HRESULT MarkupSettingsBase::GetTextFrameStyle(LONG* style) {
    ANNOVEX_MODULE_STATE();
    return CopyOut(CurrentContext().textFrameStyle, style);
}
