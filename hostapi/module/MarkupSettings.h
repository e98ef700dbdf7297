// The markup manager's settings interfaces over its current mode context, which the module
// manager also answers and forwards for the active view: setters, getters, line ends, text
// frame style and preference synchronisation. Slots count from 0; slot 3 is the first after
// IUnknown's three. Wide texts are UTF-16; the next callout id is 8-bit.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

// Declares, without any implementation, the binary contract for reading and changing markup
// settings. Each interface derives directly from IUnknown, so a caller holding one reaches another
// through QueryInterface, not a cast. Setters are spread over several interfaces, while one query
// interface reads most of the same values back; text frame style has its own setter and getter
// pair. Results travel through pointer arguments because the return value carries only the
// HRESULT. Declaration order fixes the virtual table, so reordering or inserting a method makes
// separately built callers reach the wrong function.
struct IMarkupSettings : IUnknown {
    virtual HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) = 0;  // slot 3
    virtual HRESULT SetLineStyle(LONG value) = 0;
    virtual HRESULT SetLineWidth(FLOAT value) = 0;
    virtual HRESULT SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) = 0;
    virtual HRESULT SetEdgeStyle(LONG value) = 0;
    virtual HRESULT SetEdgeWidth(FLOAT value) = 0;
    virtual HRESULT SetFillColor(FLOAT red, FLOAT green, FLOAT blue) = 0;
    virtual HRESULT SetFillStyle(LONG value) = 0;
    virtual HRESULT SetFontColor(FLOAT red, FLOAT green, FLOAT blue) = 0;
    // The parameter is not const, so a wide string literal does not convert to it; pass a writable
    // array.
    virtual HRESULT SetFontFace(WCHAR* face) = 0;
    virtual HRESULT SetFontBold(BOOL value) = 0;
    virtual HRESULT SetFontItalic(BOOL value) = 0;
    virtual HRESULT SetFontStrikeout(BOOL value) = 0;
    virtual HRESULT SetFontUnderline(BOOL value) = 0;
    virtual HRESULT SetFontSize(LONG value) = 0;
    virtual HRESULT SetFillTransparency(FLOAT value) = 0;
    virtual HRESULT SetAddPartName(BOOL value) = 0;
    virtual HRESULT SetAddFamilyName(BOOL value) = 0;
    // Slot 21, the last here. IMarkupSettingsQuery keeps the same order up to this point, so a
    // setter and its getter share a slot number: SetFontFace and GetFontFace are both slot 12.
    virtual HRESULT SetTextFrameShape(LONG value) = 0;

protected:
    // Protected and non-virtual: deleting through an interface pointer does not compile, so
    // references end with Release, and the destructor takes no slot in the virtual table.
    ~IMarkupSettings() = default;
};
DECLARE_INTERFACE_ID(IMarkupSettings, "E8A8D481-58F3-11D3-8FF4-00104B5F200E");

struct ITextOptionSettings : IUnknown {
    virtual HRESULT SetAddTextToSiblings(BOOL value) = 0;  // slot 3

protected:
    ~ITextOptionSettings() = default;
};
DECLARE_INTERFACE_ID(ITextOptionSettings, "4BC658D0-D2A1-11D3-B708-00105A1B0657");

struct ITextLabelSettings : IUnknown {
    virtual HRESULT SetCurrentAttribute(WCHAR* attribute) = 0;  // slot 3
    virtual HRESULT SetIncludeLabels(BOOL value) = 0;

protected:
    ~ITextLabelSettings() = default;
};
DECLARE_INTERFACE_ID(ITextLabelSettings, "BC8F69A1-3D85-11D4-A4E4-00105A1B062B");

struct IPreferenceSync : IUnknown {
    virtual HRESULT SyncPreferences() = 0;  // slot 3

protected:
    ~IPreferenceSync() = default;
};
DECLARE_INTERFACE_ID(IPreferenceSync, "2FAB9B39-BDD4-4B05-8DBE-61F67250F771");

// These eight setters occupy slots 3 to 10. Their getters follow in the same order at slots 25 to
// 32 of IMarkupSettingsQuery, so each getter sits 22 slots later.
struct ILineEndSettings : IUnknown {
    virtual HRESULT SetLineStartStyle(LONG value) = 0;  // slot 3
    virtual HRESULT SetLineStartSize(LONG value) = 0;
    virtual HRESULT SetLineEndStyle(LONG value) = 0;
    virtual HRESULT SetLineEndSize(LONG value) = 0;
    virtual HRESULT SetLineStartLength(LONG value) = 0;
    virtual HRESULT SetLineStartWidth(LONG value) = 0;
    virtual HRESULT SetLineEndLength(LONG value) = 0;
    virtual HRESULT SetLineEndWidth(LONG value) = 0;

protected:
    ~ILineEndSettings() = default;
};
DECLARE_INTERFACE_ID(ILineEndSettings, "3F22AB32-8179-11D3-A4D6-00105A1B062B");

struct IMarkupSettingsQuery : IUnknown {
    virtual HRESULT GetLineColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;  // slot 3
    virtual HRESULT GetLineStyle(LONG* value) = 0;
    virtual HRESULT GetLineWidth(FLOAT* value) = 0;
    virtual HRESULT GetEdgeColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;
    virtual HRESULT GetEdgeStyle(LONG* value) = 0;
    virtual HRESULT GetEdgeWidth(FLOAT* value) = 0;
    virtual HRESULT GetFillColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;
    virtual HRESULT GetFillStyle(LONG* value) = 0;
    virtual HRESULT GetFontColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;
    // A single WCHAR pointer cannot hand back a string the callee allocated, so the text has to be
    // written into the caller's buffer.
    virtual HRESULT GetFontFace(ULONG* length, WCHAR* buffer) = 0;
    // BOOL is a 32-bit integer, so the caller must pass the address of a BOOL; a one-byte bool
    // would be overrun by the write.
    virtual HRESULT GetFontBold(BOOL* value) = 0;
    virtual HRESULT GetFontItalic(BOOL* value) = 0;
    virtual HRESULT GetFontStrikeout(BOOL* value) = 0;
    virtual HRESULT GetFontUnderline(BOOL* value) = 0;
    virtual HRESULT GetFontSize(LONG* value) = 0;
    virtual HRESULT GetFillTransparency(FLOAT* value) = 0;
    virtual HRESULT GetAddPartName(BOOL* value) = 0;
    virtual HRESULT GetAddFamilyName(BOOL* value) = 0;
    virtual HRESULT GetTextFrameShape(LONG* value) = 0;
    // Slot 22, where the numbering stops matching IMarkupSettings; the setter for this value is
    // slot 3 of ITextOptionSettings.
    virtual HRESULT GetAddTextToSiblings(BOOL* value) = 0;
    virtual HRESULT GetCurrentAttribute(ULONG* length, WCHAR* buffer) = 0;
    virtual HRESULT GetIncludeLabels(BOOL* value) = 0;
    virtual HRESULT GetLineStartStyle(LONG* value) = 0;
    virtual HRESULT GetLineStartSize(LONG* value) = 0;
    virtual HRESULT GetLineEndStyle(LONG* value) = 0;
    virtual HRESULT GetLineEndSize(LONG* value) = 0;
    virtual HRESULT GetLineStartLength(LONG* value) = 0;
    virtual HRESULT GetLineStartWidth(LONG* value) = 0;
    virtual HRESULT GetLineEndLength(LONG* value) = 0;
    virtual HRESULT GetLineEndWidth(LONG* value) = 0;
    virtual HRESULT GetCalloutValue1(LONG* value) = 0;
    virtual HRESULT GetCalloutValue2(LONG* value) = 0;
    // Slot 35, between the second and third callout values. Moving it to group those getters would
    // shift the slots of the methods it passes.
    virtual HRESULT GetNextAlphaCalloutId(ULONG* length, char* buffer) = 0;
    virtual HRESULT GetCalloutValue3(LONG* value) = 0;
    virtual HRESULT GetCalloutValue4(LONG* value) = 0;
    virtual HRESULT GetCalloutValue5(LONG* value) = 0;

protected:
    ~IMarkupSettingsQuery() = default;
};
DECLARE_INTERFACE_ID(IMarkupSettingsQuery, "282CC4A1-EF83-11D3-A663-00104B32966C");

// Separate from the text frame shape of IMarkupSettings: this style has no getter in
// IMarkupSettingsQuery, so reading it back needs this interface.
struct ITextFrameStyle : IUnknown {
    virtual HRESULT SetTextFrameStyle(LONG style) = 0;  // slot 3
    virtual HRESULT GetTextFrameStyle(LONG* style) = 0;

protected:
    ~ITextFrameStyle() = default;
};
DECLARE_INTERFACE_ID(ITextFrameStyle, "28DC99E2-667C-11D5-A4FA-00105A1B062B");
