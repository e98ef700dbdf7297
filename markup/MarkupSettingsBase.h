// The markup manager's settings interfaces over its current mode context: the host reads and
// changes the attributes of whichever mode is current, and the other mode keeps its own. The
// manager derives from this class, says which context is current and exchanges preferences
// with the host's store; IUnknown comes from the manager's COM object.
#pragma once

#include "hostapi/ZELString.h"
#include "hostapi/module/MarkupSettings.h"
#include "markup/MarkupModeContext.h"

class MarkupSettingsBase : public IMarkupSettings,
                           public ITextOptionSettings,
                           public ITextLabelSettings,
                           public IPreferenceSync,
                           public ILineEndSettings,
                           public IMarkupSettingsQuery,
                           public ITextFrameStyle {
public:
    // IMarkupSettings
    HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetLineStyle(LONG value) override;
    HRESULT SetLineWidth(FLOAT value) override;
    HRESULT SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetEdgeStyle(LONG value) override;
    HRESULT SetEdgeWidth(FLOAT value) override;
    HRESULT SetFillColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetFillStyle(LONG value) override;
    HRESULT SetFontColor(FLOAT red, FLOAT green, FLOAT blue) override;
    HRESULT SetFontFace(WCHAR* face) override;
    HRESULT SetFontBold(BOOL value) override;
    HRESULT SetFontItalic(BOOL value) override;
    HRESULT SetFontStrikeout(BOOL value) override;
    HRESULT SetFontUnderline(BOOL value) override;
    HRESULT SetFontSize(LONG value) override;
    HRESULT SetFillTransparency(FLOAT value) override;
    HRESULT SetAddPartName(BOOL value) override;
    HRESULT SetAddFamilyName(BOOL value) override;
    HRESULT SetTextFrameShape(LONG value) override;

    // ITextOptionSettings
    HRESULT SetAddTextToSiblings(BOOL value) override;

    // ITextLabelSettings
    HRESULT SetCurrentAttribute(WCHAR* attribute) override;
    HRESULT SetIncludeLabels(BOOL value) override;

    // IPreferenceSync: the current context to the host's store.
    HRESULT SyncPreferences() override;

    // ILineEndSettings
    HRESULT SetLineStartStyle(LONG value) override;
    HRESULT SetLineStartSize(LONG value) override;
    HRESULT SetLineEndStyle(LONG value) override;
    HRESULT SetLineEndSize(LONG value) override;
    HRESULT SetLineStartLength(LONG value) override;
    HRESULT SetLineStartWidth(LONG value) override;
    HRESULT SetLineEndLength(LONG value) override;
    HRESULT SetLineEndWidth(LONG value) override;

    // IMarkupSettingsQuery
    HRESULT GetLineColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetLineStyle(LONG* value) override;
    HRESULT GetLineWidth(FLOAT* value) override;
    HRESULT GetEdgeColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetEdgeStyle(LONG* value) override;
    HRESULT GetEdgeWidth(FLOAT* value) override;
    HRESULT GetFillColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetFillStyle(LONG* value) override;
    HRESULT GetFontColor(FLOAT* red, FLOAT* green, FLOAT* blue) override;
    HRESULT GetFontFace(ULONG* length, WCHAR* buffer) override;
    HRESULT GetFontBold(BOOL* value) override;
    HRESULT GetFontItalic(BOOL* value) override;
    HRESULT GetFontStrikeout(BOOL* value) override;
    HRESULT GetFontUnderline(BOOL* value) override;
    HRESULT GetFontSize(LONG* value) override;
    HRESULT GetFillTransparency(FLOAT* value) override;
    HRESULT GetAddPartName(BOOL* value) override;
    HRESULT GetAddFamilyName(BOOL* value) override;
    HRESULT GetTextFrameShape(LONG* value) override;
    HRESULT GetAddTextToSiblings(BOOL* value) override;
    HRESULT GetCurrentAttribute(ULONG* length, WCHAR* buffer) override;
    HRESULT GetIncludeLabels(BOOL* value) override;
    HRESULT GetLineStartStyle(LONG* value) override;
    HRESULT GetLineStartSize(LONG* value) override;
    HRESULT GetLineEndStyle(LONG* value) override;
    HRESULT GetLineEndSize(LONG* value) override;
    HRESULT GetLineStartLength(LONG* value) override;
    HRESULT GetLineStartWidth(LONG* value) override;
    HRESULT GetLineEndLength(LONG* value) override;
    HRESULT GetLineEndWidth(LONG* value) override;
    // The manager's own callout values, whichever context is current.
    HRESULT GetCalloutValue1(LONG* value) override;
    HRESULT GetCalloutValue2(LONG* value) override;
    HRESULT GetNextAlphaCalloutId(ULONG* length, char* buffer) override;
    HRESULT GetCalloutValue3(LONG* value) override;
    HRESULT GetCalloutValue4(LONG* value) override;
    HRESULT GetCalloutValue5(LONG* value) override;

    // ITextFrameStyle
    HRESULT SetTextFrameStyle(LONG style) override;
    HRESULT GetTextFrameStyle(LONG* style) override;

protected:
    MarkupSettingsBase() = default;
    MarkupSettingsBase(const MarkupSettingsBase&) = delete;
    MarkupSettingsBase& operator=(const MarkupSettingsBase&) = delete;
    ~MarkupSettingsBase() = default;

    // The context every accessor acts on at the time of the call.
    virtual MarkupModeContext& CurrentContext() = 0;
    // Moves the current context's drawing preferences and the manager's preference values to
    // (save non-zero) or from the host's preference store.
    virtual HRESULT ExchangePreferences(BOOL save) = 0;

    // Rebuilds the current context's font from its font fields.
    void CreateMarkupFont();

    // The callout preference values (the host's callout attributes give them their meaning).
    LONG calloutSetting1 = 0;
    LONG calloutSetting2 = 0;
    LONG calloutSetting3 = 0;
    LONG calloutSetting4 = 0;
    LONG calloutSetting5 = 1;
    CZELString nextAlphaCalloutId = "A";
};

// Font sizes in points and LOGFONT heights, at the dots per inch of the main window's device
// (else the screen's). A size gives the negative height (points x dots per inch / -72, toward
// zero); a height gives the nearest whole point. Values beyond a LONG saturate.
int MarkupFontLogPixelsY();
LONG FontHeightFromPoints(LONG points, int logPixelsY);
LONG PointsFromFontHeight(LONG height, int logPixelsY);

// A colour channel as the host hands it (a float, nominally 0 to 255): truncated toward zero
// (saturating, NaN as 0) and its low byte kept, so -1 gives 255 and 300 gives 44.
BYTE ColorByteFromFloat(FLOAT channel);
