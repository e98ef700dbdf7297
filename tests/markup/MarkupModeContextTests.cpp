// The mode context on its own: a new one is all zeros, the defaults a mode starts from, and what
// it owns (its font, its markup references) going with it.
#include "markup/MarkupModeContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "tests/util/CountedObject.h"

namespace {

// The system owns this handle. The tests below compare the context's font with it and later check
// that it still exists, so a caller must not delete it.
HFONT StockGuiFont() {
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Reads a context that SetDefaults has not touched. The fill mode, layerNotify and line width
// checked here differ from what SetDefaults gives (ANNOVEX_FILL, 1 and 1.0f), so a constructor
// that applied the defaults itself would fail.
TEST(MarkupModeContext, StartsEmptyAndZeroedBeforeItsDefaults) {
    MarkupModeContext context;
    EXPECT_EQ(context.markups.GetCount(), 0);
    EXPECT_EQ(context.fillMode, ANNOVEX_WIREFRAME);
    EXPECT_EQ(context.layerNotify, 0);
    EXPECT_EQ(context.lineWidth, 0.0f);
    EXPECT_EQ(context.font, nullptr);
    EXPECT_TRUE(context.fontFace.IsEmpty());
    EXPECT_TRUE(context.currentAttribute.IsEmpty());
    EXPECT_TRUE(context.dialogFontFace.IsEmpty());
    EXPECT_TRUE(std::all_of(std::begin(context.fillStipple), std::end(context.fillStipple),
                            [](BYTE b) { return b == 0; }));
}

TEST(MarkupModeContext, DefaultsAreThoseOfANewMode) {
    MarkupModeContext c;
    SetDefaults(c);

    EXPECT_EQ(c.shapeType, ANNOVEX_SELECT);
    EXPECT_EQ(c.anchorMode, ANNOVEX_FLOAT);
    EXPECT_EQ(c.fillMode, ANNOVEX_FILL);
    EXPECT_EQ(c.pickSinkAdvised, 0);
    EXPECT_EQ(c.suppressNextUndo, 0);
    EXPECT_EQ(c.layerNotify, 1);
    EXPECT_EQ(c.guiState, 0u);
    EXPECT_EQ(c.prefsLoaded, 0);
    EXPECT_EQ(c.unitWidthsStale, 1);

    // One loop checks the line and edge groups against the same values. The bindings match by
    // position, so both tuples must list their fields in the same order and with the same types; a
    // field added to one must go at the same place in the other.
    for (auto [color, width, unitWidth, unit, style, factor, pattern] :
         {std::tuple{c.lineColor, c.lineWidth, c.lineUnitWidth, c.lineWidthUnit, c.lineStyle,
                     c.lineStippleFactor, c.lineStipplePattern},
          std::tuple{c.edgeColor, c.edgeWidth, c.edgeUnitWidth, c.edgeWidthUnit, c.edgeStyle,
                     c.edgeStippleFactor, c.edgeStipplePattern}}) {
        EXPECT_EQ(color, 0u);
        EXPECT_EQ(width, 1.0f);
        EXPECT_EQ(unitWidth, 0.01f);
        EXPECT_EQ(unit, 1);
        EXPECT_EQ(style, 0);
        EXPECT_EQ(factor, 4);
        EXPECT_EQ(pattern, 0xFFFF);
    }
    EXPECT_EQ(c.lineStartStyle, 0);
    EXPECT_EQ(c.lineStartSize, 0);
    EXPECT_EQ(c.lineEndStyle, 0);
    EXPECT_EQ(c.lineEndSize, 0);
    EXPECT_EQ(c.lineStartLength, 6);
    EXPECT_EQ(c.lineStartWidth, 3);
    EXPECT_EQ(c.lineEndLength, 6);
    EXPECT_EQ(c.lineEndWidth, 3);

    EXPECT_EQ(c.selectColor, 0x00FFFFFFu);
    // A COLORREF is laid out as 0x00BBGGRR, so this is red 255, green 255, blue 128.
    EXPECT_EQ(c.fillColor, 0x0080FFFFu);
    EXPECT_EQ(c.fillTransparency, 1.0f);
    EXPECT_EQ(c.fillStyle, 0);
    EXPECT_TRUE(std::all_of(std::begin(c.fillStipple), std::end(c.fillStipple),
                            [](BYTE b) { return b == 0xFF; }));

    // The font fields describe the stock GUI font.
    EXPECT_EQ(c.fontColor, 0u);
    EXPECT_EQ(c.font, StockGuiFont());
    LOGFONTA stock{};
    // GetObjectA returns the number of bytes it wrote. A failed call would leave the structure
    // zeroed, so the test stops here instead of comparing the context with an empty face name and
    // a height of 0.
    ASSERT_EQ(GetObjectA(StockGuiFont(), sizeof(stock), &stock), int{sizeof(stock)});
    // Face and height are expected from the live stock font rather than from literals, so the
    // check holds whatever font the system supplies.
    EXPECT_STREQ(c.fontFace, stock.lfFaceName);
    EXPECT_EQ(c.fontHeight, stock.lfHeight);
    EXPECT_EQ(c.fontBold, 0);
    EXPECT_EQ(c.fontItalic, 0);
    EXPECT_EQ(c.fontStrikeout, 0);
    EXPECT_EQ(c.fontUnderline, 0);

    EXPECT_EQ(c.textFrameShape, 1);
    EXPECT_EQ(c.textFrameStyle, 1);
    EXPECT_EQ(c.addPartName, 0);
    EXPECT_EQ(c.addFamilyName, 0);
    EXPECT_EQ(c.addTextToSiblings, 0);
    EXPECT_EQ(c.includeLabels, 0);
    // Empty only because construction left it so: SetDefaults does not clear this text or
    // dialogFontFace, as the next test shows.
    EXPECT_TRUE(c.currentAttribute.IsEmpty());

    EXPECT_EQ(c.frameSizeMode, 1);
    EXPECT_EQ(c.frameSize1, 64.0f);
    EXPECT_EQ(c.frameSize2, 64.0f);
    EXPECT_EQ(c.frameSizeUnit, 0);
    EXPECT_EQ(c.frameSizeUnitSet, 0);

    EXPECT_TRUE(c.dialogFontFace.IsEmpty());
    EXPECT_EQ(c.dialogFontBold, 0);
    EXPECT_EQ(c.dialogFontItalic, 0);
    EXPECT_EQ(c.dialogFrameShape, 0);
    EXPECT_EQ(c.dialogFrameStyle, 1);
}

// Defaults applied again (a context reset) keep what the mode's user chose for automatic text
// and the text snapshot, and give back a font the context made.
TEST(MarkupModeContext, DefaultsAgainKeepTheChosenTextsAndFreeTheOwnFont) {
    MarkupModeContext context;
    SetDefaults(context);
    context.currentAttribute = "Material";
    context.dialogFontFace = "Arial";
    HFONT own = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // The context takes ownership here, so the test never deletes the font itself.
    context.ReplaceFont(own);
    context.fontBold = 1;

    SetDefaults(context);
    EXPECT_STREQ(context.currentAttribute, "Material");
    EXPECT_STREQ(context.dialogFontFace, "Arial");
    EXPECT_EQ(context.font, StockGuiFont());
    EXPECT_EQ(context.fontBold, 0);
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(own), 0u) << "the context's own font is deleted when replaced";
}

TEST(MarkupModeContext, DestructionDeletesTheOwnFontButNeverTheStockOne) {
    HFONT own = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    {
        MarkupModeContext context;
        // SetDefaults has not run, so the context's font is still null and ReplaceFont has nothing
        // to give back.
        context.ReplaceFont(own);
    }
    EXPECT_EQ(GetObjectType(own), 0u);
    {
        MarkupModeContext context;
        SetDefaults(context);
    }
    EXPECT_EQ(GetObjectType(StockGuiFont()), OBJ_FONT);
}

// The markup is held on the test's stack (tests/util/CountedObject.h), so its count can be read
// after the last release.
TEST(MarkupModeContext, DestructionReleasesEveryListedMarkup) {
    // Declared outside the inner block so that it outlives the context, whose destructor still has
    // to release it.
    CountedObject markup;
    {
        MarkupModeContext context;
        MarkupEntry entry{&markup, 3, 7};
        context.markups.Add(entry);
        context.markups.Add(entry);
        // The same entry listed twice counts twice, and the local entry holds no reference of its
        // own, or the count would be 3.
        EXPECT_EQ(markup.References(), 2);
    }
    EXPECT_EQ(markup.References(), 0);
}

}  // namespace
