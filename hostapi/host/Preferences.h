// The host's preference store as the module calls it: the service hands out numbered
// categories, each opened on a named section, and each category object answers the page
// interface that gets and sets that category's values. Slots count from 0 (slot 3 is the first
// after IUnknown's three); unnamed slots are placeholders. Colours are floats from 0 to 1.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/Monikers.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// The category numbers the module uses.
namespace hostapi::preference_category {
inline constexpr LONG kLine = 0;
inline constexpr LONG kEdge = 1;
inline constexpr LONG kFill = 2;
inline constexpr LONG kFont = 3;
inline constexpr LONG kTextFrame = 7;
inline constexpr LONG kCallout = 8;
inline constexpr LONG kSymbolLibrary = 9;
}  // namespace hostapi::preference_category

// One category of the store; its page interfaces are queried from the same object.
struct IPreferenceCategory : IUnknown {
    virtual HRESULT CategoryReserved3() = 0;
    virtual HRESULT SelectSection(LPCWSTR section) = 0;  // slot 4
    virtual HRESULT CategoryReserved5() = 0;
    virtual HRESULT EntryExists(
        LPCWSTR section) = 0;  // slot 6: E_FAIL while the store holds nothing for the section

protected:
    ~IPreferenceCategory() = default;
};
DECLARE_INTERFACE_ID(IPreferenceCategory, hostapi::chosen::kPreferenceCategory);

struct IPreferenceService : IUnknown {
    // Slot 3: the category object of a number (the first argument is 1), a new reference.
    virtual HRESULT GetCategory(LONG one, LONG category, IPreferenceCategory** object) = 0;

protected:
    ~IPreferenceService() = default;
};
DECLARE_INTERFACE_ID(IPreferenceService, "EC9D253F-28C1-11D3-9F52-00105A1B03FD");

// Category 0: lines.
struct ILinePreferences : IUnknown {
    virtual HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) = 0;     // slot 3
    virtual HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;  // slot 4
    virtual HRESULT SetWidth(FLOAT width) = 0;                            // slot 5: pixels
    virtual HRESULT GetWidth(FLOAT* width) = 0;                           // slot 6
    virtual HRESULT SetUnitsMode(LONG lengthUnits) = 0;                   // slot 7
    virtual HRESULT LineReserved8() = 0;
    virtual HRESULT SetUnitWidth(FLOAT width, LONG unit) = 0;    // slot 9
    virtual HRESULT GetUnitWidth(FLOAT* width, LONG* unit) = 0;  // slot 10
    virtual HRESULT SetStyle(LONG style, LONG factor,
                             LONG pattern) = 0;  // slot 11: the 16-bit pattern in 32 bits
    virtual HRESULT GetStyle(LONG* style, LONG* factor, USHORT* pattern) = 0;  // slot 12
    virtual HRESULT SetLineEnds(LONG startStyle, LONG startSize, LONG endStyle,
                                LONG endSize) = 0;  // slot 13
    virtual HRESULT GetLineEnds(LONG* startStyle, LONG* startSize, LONG* endStyle,
                                LONG* endSize) = 0;  // slot 14
    virtual HRESULT LineReserved15() = 0;
    virtual HRESULT LineReserved16() = 0;
    virtual HRESULT GetDecorationExtents(LONG sizeCode, LONG* width, LONG* length) = 0;  // slot 17
    virtual HRESULT Commit() = 0;                                                        // slot 18

protected:
    ~ILinePreferences() = default;
};
DECLARE_INTERFACE_ID(ILinePreferences, "144D0E24-41FA-11D3-B31E-44F1FCC00000");

// Category 1: outlines.
struct IEdgePreferences : IUnknown {
    virtual HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) = 0;     // slot 3
    virtual HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;  // slot 4
    virtual HRESULT SetWidth(FLOAT width) = 0;                            // slot 5: pixels
    virtual HRESULT GetWidth(FLOAT* width) = 0;                           // slot 6
    virtual HRESULT SetUnitsMode(LONG lengthUnits) = 0;                   // slot 7
    virtual HRESULT EdgeReserved8() = 0;
    virtual HRESULT SetUnitWidth(FLOAT width, LONG unit) = 0;    // slot 9
    virtual HRESULT GetUnitWidth(FLOAT* width, LONG* unit) = 0;  // slot 10
    virtual HRESULT SetStyle(LONG style, LONG factor,
                             LONG pattern) = 0;  // slot 11: the 16-bit pattern in 32 bits
    virtual HRESULT GetStyle(LONG* style, LONG* factor, USHORT* pattern) = 0;  // slot 12
    virtual HRESULT Commit() = 0;                                              // slot 13

protected:
    ~IEdgePreferences() = default;
};
DECLARE_INTERFACE_ID(IEdgePreferences, "144D0E2B-41FA-11D3-B31E-44F1FCC00000");

// Category 2: fill.
struct IFillPreferences : IUnknown {
    virtual HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue, FLOAT transparency) = 0;  // slot 3
    virtual HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue,
                             FLOAT* transparency) = 0;                // slot 4
    virtual HRESULT SetPattern(LONG style, const BYTE* stipple) = 0;  // slot 5: 128 stipple bytes
    virtual HRESULT GetPattern(LONG* style, BYTE* stipple) = 0;       // slot 6: into 128 bytes
    virtual HRESULT SetFillMode(LONG filled) = 0;                     // slot 7: 1 filled
    virtual HRESULT GetFillMode(LONG* filled) = 0;                    // slot 8
    virtual HRESULT Commit() = 0;                                     // slot 9

protected:
    ~IFillPreferences() = default;
};
DECLARE_INTERFACE_ID(IFillPreferences, "144D0E2C-41FA-11D3-B31E-44F1FCC00000");

// Category 3: font.
struct IFontPreferences : IUnknown {
    virtual HRESULT SetColor(FLOAT red, FLOAT green, FLOAT blue) = 0;     // slot 3
    virtual HRESULT GetColor(FLOAT* red, FLOAT* green, FLOAT* blue) = 0;  // slot 4
    virtual HRESULT SetFaceName(LPCSTR face) = 0;                         // slot 5: 8-bit
    virtual HRESULT GetFaceName(char* face) = 0;                          // slot 6: into 256 bytes
    virtual HRESULT SetHeight(LONG height) = 0;   // slot 7: a LOGFONT height
    virtual HRESULT GetHeight(LONG* height) = 0;  // slot 8
    virtual HRESULT SetFontStyle(LONG bold, LONG italic, LONG strikeout,
                                 LONG underline) = 0;  // slot 9
    virtual HRESULT GetFontStyle(LONG* bold, LONG* italic, LONG* strikeout,
                                 LONG* underline) = 0;  // slot 10
    virtual HRESULT Commit() = 0;                       // slot 11

protected:
    ~IFontPreferences() = default;
};
DECLARE_INTERFACE_ID(IFontPreferences, "144D0E2D-41FA-11D3-B31E-44F1FCC00000");

// Category 7: text frame, frame size and automatic text; the same object answers
// ITextFrameStyle (hostapi/module/MarkupSettings.h) for the frame style.
struct ITextFramePreferences : IUnknown {
    virtual HRESULT FrameReserved3() = 0;
    virtual HRESULT FrameReserved4() = 0;
    virtual HRESULT SetFrameShape(LONG shape) = 0;   // slot 5
    virtual HRESULT GetFrameShape(LONG* shape) = 0;  // slot 6
    virtual HRESULT FrameReserved7() = 0;
    virtual HRESULT FrameReserved8() = 0;
    virtual HRESULT FrameReserved9() = 0;
    virtual HRESULT FrameReserved10() = 0;
    virtual HRESULT Commit() = 0;                        // slot 11
    virtual HRESULT SetUnitsMode(LONG lengthUnits) = 0;  // slot 12
    virtual HRESULT FrameReserved13() = 0;
    virtual HRESULT GetFrameSizeMode(LONG* mode) = 0;        // slot 14
    virtual HRESULT SetFrameSizeMode(LONG mode) = 0;         // slot 15
    virtual HRESULT GetFrameSize1(FLOAT* size) = 0;          // slot 16
    virtual HRESULT SetFrameSize1(FLOAT size) = 0;           // slot 17
    virtual HRESULT GetFrameSize2(FLOAT* size) = 0;          // slot 18
    virtual HRESULT SetFrameSize2(FLOAT size) = 0;           // slot 19
    virtual HRESULT GetFrameSizeUnit(LONG* unit) = 0;        // slot 20
    virtual HRESULT SetFrameSizeUnit(LONG unit) = 0;         // slot 21
    virtual HRESULT SetAddPartName(LONG value) = 0;          // slot 22
    virtual HRESULT GetAddPartName(LONG* value) = 0;         // slot 23
    virtual HRESULT SetAddFamilyName(LONG value) = 0;        // slot 24
    virtual HRESULT GetAddFamilyName(LONG* value) = 0;       // slot 25
    virtual HRESULT SetAddAttributes(LONG value) = 0;        // slot 26
    virtual HRESULT GetAddAttributes(LONG* value) = 0;       // slot 27
    virtual HRESULT SetAttributeFilter(LPCWSTR filter) = 0;  // slot 28
    virtual HRESULT GetAttributeFilter(
        ULONG* length, WCHAR* buffer) = 0;  // slot 29: two-call, length without the terminator
    virtual HRESULT FrameReserved30() = 0;
    virtual HRESULT AddFilterName(LPCWSTR displayName) = 0;  // slot 31
    virtual HRESULT FrameReserved32() = 0;
    virtual HRESULT SetIncludeLabels(LONG value) = 0;   // slot 33
    virtual HRESULT GetIncludeLabels(LONG* value) = 0;  // slot 34

protected:
    ~ITextFramePreferences() = default;
};
DECLARE_INTERFACE_ID(ITextFramePreferences, "7D2E0264-77F8-11D3-9F55-00105A1B03FD");

// Category 8: callout values.
struct ICalloutPreferences : IUnknown {
    virtual HRESULT SetCalloutValue1(LONG value) = 0;   // slot 3
    virtual HRESULT GetCalloutValue1(LONG* value) = 0;  // slot 4
    virtual HRESULT SetCalloutValue2(LONG value) = 0;   // slot 5
    virtual HRESULT GetCalloutValue2(LONG* value) = 0;  // slot 6
    virtual HRESULT SetNextAlphaId(LPCSTR id) = 0;      // slot 7: 8-bit
    virtual HRESULT GetNextAlphaId(
        ULONG* length, char* buffer) = 0;  // slot 8: two-call, bytes without the terminator
    virtual HRESULT SetCalloutValue3(LONG value) = 0;   // slot 9
    virtual HRESULT GetCalloutValue3(LONG* value) = 0;  // slot 10
    virtual HRESULT SetCalloutValue4(LONG value) = 0;   // slot 11
    virtual HRESULT GetCalloutValue4(LONG* value) = 0;  // slot 12
    virtual HRESULT SetCalloutValue5(LONG value) = 0;   // slot 13
    virtual HRESULT GetCalloutValue5(LONG* value) = 0;  // slot 14

protected:
    ~ICalloutPreferences() = default;
};
DECLARE_INTERFACE_ID(ICalloutPreferences, "1303C9AD-4CD3-40AA-B963-1956A24C4477");

// Category 9: the symbol library.
struct ISymbolLibraryPreferences : IUnknown {
    virtual HRESULT SetSymbolValue1(LONG value) = 0;     // slot 3
    virtual HRESULT GetSymbolValue1(LONG* value) = 0;    // slot 4
    virtual HRESULT SetSymbolValue2(LONG value) = 0;     // slot 5
    virtual HRESULT GetSymbolValue2(LONG* value) = 0;    // slot 6
    virtual HRESULT SetSymbolValue3(LONG value) = 0;     // slot 7
    virtual HRESULT GetSymbolValue3(LONG* value) = 0;    // slot 8
    virtual HRESULT SetUnitsMode(LONG lengthUnits) = 0;  // slot 9
    virtual HRESULT SymbolReserved10() = 0;
    virtual HRESULT SetSymbolExtent1(FLOAT extent) = 0;                 // slot 11
    virtual HRESULT GetSymbolExtent1(FLOAT* extent) = 0;                // slot 12
    virtual HRESULT SetSymbolExtent2(FLOAT extent) = 0;                 // slot 13
    virtual HRESULT GetSymbolExtent2(FLOAT* extent) = 0;                // slot 14
    virtual HRESULT SetSymbolExtent3(FLOAT extent) = 0;                 // slot 15
    virtual HRESULT GetSymbolExtent3(FLOAT* extent) = 0;                // slot 16
    virtual HRESULT SetSymbolExtentUnit(LONG unit) = 0;                 // slot 17
    virtual HRESULT GetSymbolExtentUnit(LONG* unit) = 0;                // slot 18
    virtual HRESULT SetLibraryLocation(IZELDataMoniker* location) = 0;  // slot 19
    virtual HRESULT GetLibraryLocation(
        IZELDataMoniker** location) = 0;  // slot 20: a new reference, or null
    virtual HRESULT SymbolReserved21() = 0;
    virtual HRESULT SymbolReserved22() = 0;
    virtual HRESULT Commit() = 0;  // slot 23

protected:
    ~ISymbolLibraryPreferences() = default;
};
DECLARE_INTERFACE_ID(ISymbolLibraryPreferences, "815E5DF5-CCD9-4A79-84DD-773D2B1CAF69");
