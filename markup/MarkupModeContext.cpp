// A mode context's life: what it owns (its markup references and its font) and the defaults a
// new mode starts from.
#include "markup/MarkupModeContext.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"

namespace {

// Compares handles, not descriptions: a created font that merely looks like the stock one still
// counts as owned and gets deleted.
bool IsStockGuiFont(HFONT font) {
    return font == reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

MarkupModeContext::~MarkupModeContext() {
    // Applies the usual ownership rule to the last font. The markups list is destroyed after this
    // body, as a member.
    ReplaceFont(nullptr);
}

// Ownership of the replacement passes to the context, so the caller must neither delete it nor
// give it to a second context.
void MarkupModeContext::ReplaceFont(HFONT replacement) {
    // Passing the handle already held must not delete it, or the context would keep a dead font.
    if (font != nullptr && font != replacement && !IsStockGuiFont(font)) {
        DeleteObject(font);
    }
    font = replacement;
}

void SetDefaults(MarkupModeContext& context) {
    // Tool state.
    context.shapeType = ANNOVEX_SELECT;
    context.anchorMode = ANNOVEX_FLOAT;
    context.fillMode = ANNOVEX_FILL;
    context.pickSinkAdvised = 0;
    context.suppressNextUndo = 0;
    context.layerNotify = 1;
    context.guiState = 0;
    context.prefsLoaded = 0;
    context.unitWidthsStale = 1;

    // Lines and outlines.
    context.lineColor = 0;
    context.lineWidth = 1.0f;
    context.lineUnitWidth = 0.01f;
    context.lineWidthUnit = 1;
    context.lineStyle = 0;
    context.lineStippleFactor = 4;
    // All sixteen bits set means a line without gaps.
    context.lineStipplePattern = 0xFFFF;
    context.edgeColor = 0;
    context.edgeWidth = 1.0f;
    context.edgeUnitWidth = 0.01f;
    context.edgeWidthUnit = 1;
    context.edgeStyle = 0;
    context.edgeStippleFactor = 4;
    context.edgeStipplePattern = 0xFFFF;
    context.lineStartStyle = 0;
    context.lineStartSize = 0;
    context.lineEndStyle = 0;
    context.lineEndSize = 0;
    context.lineStartLength = 6;
    context.lineStartWidth = 3;
    context.lineEndLength = 6;
    context.lineEndWidth = 3;

    // Fill.
    context.selectColor = 0x00FFFFFF;
    // A COLORREF is laid out 0x00BBGGRR, so this is red 255, green 255, blue 128.
    context.fillColor = 0x0080FFFF;
    context.fillTransparency = 1.0f;
    context.fillStyle = 0;
    std::fill(std::begin(context.fillStipple), std::end(context.fillStipple), BYTE{0xFF});

    // Text: the stock GUI font, described by its own LOGFONT where it gives one.
    context.fontColor = 0;
    // Going through ReplaceFont frees a font the context made earlier, so defaults can also be set
    // on a used context.
    context.ReplaceFont(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    LOGFONTA described{};
    // GetObjectA returns the number of bytes it stored, 0 on failure; the face, height and style
    // fields then keep their former values.
    if (GetObjectA(context.font, sizeof(described), &described) == sizeof(described)) {
        described.lfFaceName[LF_FACESIZE - 1] = '\0';
        context.fontFace = described.lfFaceName;
        context.fontHeight = described.lfHeight;
        // Any other weight leaves fontBold as it was: a semibold 600 matches neither 700 nor 400,
        // so a new context stays at 0.
        if (described.lfWeight == FW_BOLD) {
            context.fontBold = 1;
        } else if (described.lfWeight == FW_NORMAL) {
            context.fontBold = 0;
        }
        context.fontItalic = described.lfItalic;
        context.fontStrikeout = described.lfStrikeOut;
        context.fontUnderline = described.lfUnderline;
    }

    // Text frame and automatic text.
    context.textFrameShape = 1;
    context.textFrameStyle = 1;
    context.addPartName = 0;
    context.addFamilyName = 0;
    context.addTextToSiblings = 0;
    context.includeLabels = 0;

    // Callout frame extents.
    context.frameSizeMode = 1;
    context.frameSize1 = 64.0f;
    context.frameSize2 = 64.0f;
    context.frameSizeUnit = 0;
    context.frameSizeUnitSet = 0;

    // Text snapshot.
    context.dialogFontBold = 0;
    context.dialogFontItalic = 0;
    context.dialogFrameShape = 0;
    context.dialogFrameStyle = 1;
}
