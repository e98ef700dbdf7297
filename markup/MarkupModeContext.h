// One mode's state in a view's markup manager: its markup list, the drawing tool's state and every
// drawing and text attribute a new markup of the mode receives. A view has two (markup mode and
// callout mode); the manager says which is current.
#pragma once

#include "hostapi/ZELString.h"
#include "hostapi/module/AnnovexTypes.h"
#include "module/util/GrowableArray.h"
#include "module/util/GrowableArrayElements.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandles.h"

// The 32 by 32 bit fill stipple: 32 rows of 4 bytes.
inline constexpr int kFillStippleBytes = 128;

// Bits of `guiState`.
inline constexpr DWORD kGuiToolsShown = 0x1;
inline constexpr DWORD kGuiHoldsMarkups = 0x2;
inline constexpr DWORD kGuiAttachedSinceDetach = 0x4;

// Construction leaves every number 0 and every string empty, as the manager's new storage is
// before SetDefaults runs. The context owns its markup references and its font.
struct MarkupModeContext {
    MarkupModeContext() = default;
    MarkupModeContext(const MarkupModeContext&) = delete;
    MarkupModeContext& operator=(const MarkupModeContext&) = delete;
    // Releases every listed markup and deletes the font unless it is the stock one.
    ~MarkupModeContext();

    // Replaces `font`, deleting the former handle when the context made it.
    void ReplaceFont(HFONT replacement);

    CGrowableArray<MarkupEntry> markups;  // newest first
    annotationType shapeType = ANNOVEX_SELECT;
    annotationAnchorType anchorMode = ANNOVEX_FLOAT;
    annotationFillType fillMode = ANNOVEX_WIREFRAME;
    BOOL pickSinkAdvised = 0;
    BOOL suppressNextUndo = 0;
    BOOL layerNotify = 0;
    DWORD guiState = 0;
    BOOL prefsLoaded = 0;
    BOOL unitWidthsStale = 0;

    COLORREF lineColor = 0;
    FLOAT lineWidth = 0.0f;
    FLOAT lineUnitWidth = 0.0f;
    LONG lineWidthUnit = 0;
    LONG lineStyle = 0;
    LONG lineStippleFactor = 0;
    USHORT lineStipplePattern = 0;
    LONG lineStartStyle = 0;
    LONG lineStartSize = 0;
    LONG lineEndStyle = 0;
    LONG lineEndSize = 0;

    COLORREF edgeColor = 0;
    FLOAT edgeWidth = 0.0f;
    FLOAT edgeUnitWidth = 0.0f;
    LONG edgeWidthUnit = 0;
    LONG edgeStyle = 0;
    LONG edgeStippleFactor = 0;
    USHORT edgeStipplePattern = 0;

    COLORREF selectColor = 0;
    COLORREF fillColor = 0;
    FLOAT fillTransparency = 0.0f;
    LONG fillStyle = 0;
    BYTE fillStipple[kFillStippleBytes] = {};

    COLORREF fontColor = 0;
    HFONT font = nullptr;  // owned unless it is the stock DEFAULT_GUI_FONT
    BOOL fontBold = 0;
    BOOL fontItalic = 0;
    BOOL fontStrikeout = 0;
    BOOL fontUnderline = 0;
    LONG fontHeight = 0;  // LOGFONT height; negative gives the character height
    CZELString fontFace;

    LONG textFrameShape = 0;  // 0 none, 1 rectangle, 2 circle
    LONG textFrameStyle = 0;
    BOOL addPartName = 0;
    BOOL addFamilyName = 0;
    BOOL addTextToSiblings = 0;
    BOOL includeLabels = 0;
    CZELString currentAttribute;

    LONG frameSizeMode = 0;
    FLOAT frameSize1 = 0.0f;
    FLOAT frameSize2 = 0.0f;
    LONG frameSizeUnit = 0;
    BOOL frameSizeUnitSet = 0;

    LONG lineStartLength = 0;
    LONG lineStartWidth = 0;
    LONG lineEndLength = 0;
    LONG lineEndWidth = 0;

    // The snapshot new text markups take; filled from the font and frame fields when the first
    // markup finds `dialogFontFace` empty.
    CZELString dialogFontFace;
    LONG dialogFontHeight = 0;
    BOOL dialogFontBold = 0;
    BOOL dialogFontItalic = 0;
    LONG dialogFrameShape = 0;
    LONG dialogFrameStyle = 0;
};

// The defaults of a new mode: solid black lines and outlines one unit wide, a solid light yellow
// fill, the stock GUI font and its description, a rectangular text frame. The markup list,
// `currentAttribute` and `dialogFontFace` are left as they are.
void SetDefaults(MarkupModeContext& context);
