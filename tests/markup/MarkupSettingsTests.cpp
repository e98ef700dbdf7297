// The settings interfaces over the current mode context, as the host calls them: every setter
// with its getter and range rule, the null-pointer and copy-out rules, the callout values, the
// preference synchronisation, and the other mode keeping its own values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "tests/markup/support/TwoModeSettings.h"

namespace {

// One number the host sets and reads back: its setter and getter through their interfaces,
// what a fresh mode shows, and pairs of (value set, value read) with the range rule.
struct NumberCase {
    const char* name;
    std::function<HRESULT(SettingsFixture&, double)> set;
    std::function<HRESULT(SettingsFixture&, double*)> get;  // null out pointer when given null
    double fresh;
    std::vector<std::pair<double, double>> setAndRead;
};

template <typename Interface, typename Value>
std::function<HRESULT(SettingsFixture&, double)> Setter(CComPtr<Interface> SettingsFixture::*held,
                                                        HRESULT (Interface::*method)(Value)) {
    return [held, method](SettingsFixture& f, double value) {
        return ((f.*held)->*method)(static_cast<Value>(value));
    };
}

template <typename Interface, typename Value>
std::function<HRESULT(SettingsFixture&, double*)> Getter(CComPtr<Interface> SettingsFixture::*held,
                                                         HRESULT (Interface::*method)(Value*)) {
    return [held, method](SettingsFixture& f, double* out) {
        if (out == nullptr) {
            return ((f.*held)->*method)(nullptr);
        }
        Value value{};
        const HRESULT result = ((f.*held)->*method)(&value);
        *out = static_cast<double>(value);
        return result;
    };
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<NumberCase> NumberCases() {
    using F = SettingsFixture;
    using S = IMarkupSettings;
    using Q = IMarkupSettingsQuery;
    using L = ILineEndSettings;
    // Styles and codes out of range are stored as 0; widths, transparency, extents and the
    // frame style are stored as given; BOOLs keep the value given.
    const std::vector<std::pair<double, double>> kBool = {{1, 1}, {0, 0}, {7, 7}};
    const std::vector<std::pair<double, double>> kStyle4 = {{3, 3}, {4, 4}, {5, 0}, {-1, 0}};
    const std::vector<std::pair<double, double>> kStyle7 = {{5, 5}, {7, 7}, {8, 0}, {-1, 0}};
    const std::vector<std::pair<double, double>> kSize8 = {{8, 8}, {9, 0}, {-1, 0}};
    const std::vector<std::pair<double, double>> kUnchecked = {{-5, -5}, {100000, 100000}};
    const std::vector<std::pair<double, double>> kFloat = {{2.5, 2.5}, {-1, -1}, {0, 0}};
    return {
        {"LineStyle", Setter(&F::settings, &S::SetLineStyle), Getter(&F::query, &Q::GetLineStyle),
         0, kStyle4},
        {"LineWidth", Setter(&F::settings, &S::SetLineWidth), Getter(&F::query, &Q::GetLineWidth),
         1, kFloat},
        {"EdgeStyle", Setter(&F::settings, &S::SetEdgeStyle), Getter(&F::query, &Q::GetEdgeStyle),
         0, kStyle4},
        {"EdgeWidth", Setter(&F::settings, &S::SetEdgeWidth), Getter(&F::query, &Q::GetEdgeWidth),
         1, kFloat},
        {"FillStyle",
         Setter(&F::settings, &S::SetFillStyle),
         Getter(&F::query, &Q::GetFillStyle),
         0,
         {{6, 6}, {7, 0}, {-1, 0}}},
        {"FontBold", Setter(&F::settings, &S::SetFontBold), Getter(&F::query, &Q::GetFontBold), 0,
         kBool},
        {"FontItalic", Setter(&F::settings, &S::SetFontItalic),
         Getter(&F::query, &Q::GetFontItalic), 0, kBool},
        {"FontStrikeout", Setter(&F::settings, &S::SetFontStrikeout),
         Getter(&F::query, &Q::GetFontStrikeout), 0, kBool},
        {"FontUnderline", Setter(&F::settings, &S::SetFontUnderline),
         Getter(&F::query, &Q::GetFontUnderline), 0, kBool},
        // At the display's 96 dots per inch; the stock font's height -11 reads as 8 points.
        {"FontSize",
         Setter(&F::settings, &S::SetFontSize),
         Getter(&F::query, &Q::GetFontSize),
         8,
         {{10, 10}, {1, 1}, {0, 0}}},
        {"FillTransparency",
         Setter(&F::settings, &S::SetFillTransparency),
         Getter(&F::query, &Q::GetFillTransparency),
         1,
         {{0.25, 0.25}, {3, 3}}},
        {"AddPartName", Setter(&F::settings, &S::SetAddPartName),
         Getter(&F::query, &Q::GetAddPartName), 0, kBool},
        {"AddFamilyName", Setter(&F::settings, &S::SetAddFamilyName),
         Getter(&F::query, &Q::GetAddFamilyName), 0, kBool},
        {"TextFrameShape",
         Setter(&F::settings, &S::SetTextFrameShape),
         Getter(&F::query, &Q::GetTextFrameShape),
         1,
         {{2, 2}, {0, 0}, {3, 0}, {-1, 0}}},
        {"AddTextToSiblings", Setter(&F::textOptions, &ITextOptionSettings::SetAddTextToSiblings),
         Getter(&F::query, &Q::GetAddTextToSiblings), 0, kBool},
        {"IncludeLabels", Setter(&F::textLabels, &ITextLabelSettings::SetIncludeLabels),
         Getter(&F::query, &Q::GetIncludeLabels), 0, kBool},
        {"LineStartStyle", Setter(&F::lineEnds, &L::SetLineStartStyle),
         Getter(&F::query, &Q::GetLineStartStyle), 0, kStyle7},
        {"LineStartSize", Setter(&F::lineEnds, &L::SetLineStartSize),
         Getter(&F::query, &Q::GetLineStartSize), 0, kSize8},
        {"LineEndStyle", Setter(&F::lineEnds, &L::SetLineEndStyle),
         Getter(&F::query, &Q::GetLineEndStyle), 0, kStyle7},
        {"LineEndSize", Setter(&F::lineEnds, &L::SetLineEndSize),
         Getter(&F::query, &Q::GetLineEndSize), 0, kSize8},
        {"LineStartLength", Setter(&F::lineEnds, &L::SetLineStartLength),
         Getter(&F::query, &Q::GetLineStartLength), 6, kUnchecked},
        {"LineStartWidth", Setter(&F::lineEnds, &L::SetLineStartWidth),
         Getter(&F::query, &Q::GetLineStartWidth), 3, kUnchecked},
        {"LineEndLength", Setter(&F::lineEnds, &L::SetLineEndLength),
         Getter(&F::query, &Q::GetLineEndLength), 6, kUnchecked},
        {"LineEndWidth", Setter(&F::lineEnds, &L::SetLineEndWidth),
         Getter(&F::query, &Q::GetLineEndWidth), 3, kUnchecked},
        {"TextFrameStyle", Setter(&F::frameStyle, &ITextFrameStyle::SetTextFrameStyle),
         Getter(&F::frameStyle, &ITextFrameStyle::GetTextFrameStyle), 1, kUnchecked},
    };
}

class MarkupSettings : public ::testing::Test {
protected:
    void SetUp() override {
        SetDisplayLogPixels(96);
        ASSERT_NE(f.object, nullptr);
    }
    void TearDown() override { SetDisplayLogPixels(96); }

    SettingsFixture f;
};

// Each row on an object of its own, since some settings change others (a size code sets the
// extents, the line width scales the end extents).
TEST_F(MarkupSettings, EverySetterIsReadBackByItsGetterWithItsRangeRule) {
    for (const NumberCase& c : NumberCases()) {
        SCOPED_TRACE(c.name);
        SettingsFixture row;
        double read = kNaN;
        ASSERT_EQ(c.get(row, &read), S_OK);
        EXPECT_EQ(read, c.fresh) << "a fresh mode";
        for (auto [value, expected] : c.setAndRead) {
            SCOPED_TRACE(value);
            ASSERT_EQ(c.set(row, value), S_OK);
            ASSERT_EQ(c.get(row, &read), S_OK);
            EXPECT_EQ(read, expected);
        }
        EXPECT_EQ(c.get(row, nullptr), E_POINTER) << "a null out pointer";
    }
}

// The host sees the values of the current mode only: what it sets while the callout mode is
// current leaves the markup mode's values as they were, and switching back shows them again.
TEST_F(MarkupSettings, SettersChangeOnlyTheCurrentContext) {
    for (const NumberCase& c : NumberCases()) {
        SCOPED_TRACE(c.name);
        SettingsFixture row;
        ASSERT_EQ(c.set(row, c.setAndRead.front().first), S_OK);
        row.object->MakeCurrent(PINNOTE_MODE);
        double read = kNaN;
        ASSERT_EQ(c.get(row, &read), S_OK);
        EXPECT_EQ(read, c.fresh) << "the callout mode keeps its own value";
        ASSERT_EQ(c.set(row, c.setAndRead.back().first), S_OK);
        row.object->MakeCurrent(ANNOVEX_MODE);
        ASSERT_EQ(c.get(row, &read), S_OK);
        EXPECT_EQ(read, c.setAndRead.front().second) << "the markup mode's earlier value";
    }
    // The text fields and colours follow the current context as well.
    f.object->MakeCurrent(PINNOTE_MODE);
    std::u16string face = u"Arial";
    ASSERT_EQ(f.settings->SetFontFace(face.data()), S_OK);
    ASSERT_EQ(f.settings->SetLineColor(10, 20, 30), S_OK);
    EXPECT_STREQ(f.object->calloutContext.fontFace, "Arial");
    EXPECT_STRNE(f.object->markupContext.fontFace, "Arial");
    EXPECT_EQ(f.object->calloutContext.lineColor, RGB(10, 20, 30));
    EXPECT_EQ(f.object->markupContext.lineColor, 0u);
}

// Colours cross as three floats: each truncated toward zero and its low byte kept, with the
// one saturating conversion for what the cast would leave undefined; read back as bytes.
TEST_F(MarkupSettings, ColoursAreStoredAsTheLowBytesOfTheTruncatedFloats) {
    const float kInf = std::numeric_limits<float>::infinity();
    const float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
    struct ColourCase {
        float red, green, blue;
        BYTE r, g, b;
    };
    const ColourCase cases[] = {
        {255.9f, -1.0f, 300.0f, 255, 255, 44},  // -1 is 0xFFFFFFFF; 300 is 0x12C
        {0.99f, 128.5f, -255.0f, 0, 128, 1},
        {kFloatNaN, 1e10f, -1e10f, 0, 0xFF, 0x00},  // NaN 0; 0x7FFFFFFF and 0x80000000 saturated
        {kInf, -kInf, 511.0f, 0xFF, 0x00, 0xFF},
    };
    using Set = HRESULT (IMarkupSettings::*)(FLOAT, FLOAT, FLOAT);
    using Get = HRESULT (IMarkupSettingsQuery::*)(FLOAT*, FLOAT*, FLOAT*);
    const struct {
        const char* name;
        Set set;
        Get get;
        COLORREF MarkupModeContext::*field;
        COLORREF fresh;
    } colours[] = {
        {"line", &IMarkupSettings::SetLineColor, &IMarkupSettingsQuery::GetLineColor,
         &MarkupModeContext::lineColor, 0},
        {"edge", &IMarkupSettings::SetEdgeColor, &IMarkupSettingsQuery::GetEdgeColor,
         &MarkupModeContext::edgeColor, 0},
        {"fill", &IMarkupSettings::SetFillColor, &IMarkupSettingsQuery::GetFillColor,
         &MarkupModeContext::fillColor, 0x0080FFFF},
        {"font", &IMarkupSettings::SetFontColor, &IMarkupSettingsQuery::GetFontColor,
         &MarkupModeContext::fontColor, 0},
    };
    for (const auto& colour : colours) {
        SCOPED_TRACE(colour.name);
        FLOAT r = -7, g = -7, b = -7;
        ASSERT_EQ((f.query->*colour.get)(&r, &g, &b), S_OK);
        EXPECT_EQ(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)),
                  colour.fresh);
        for (const ColourCase& c : cases) {
            ASSERT_EQ((f.settings->*colour.set)(c.red, c.green, c.blue), S_OK);
            EXPECT_EQ(f.object->markupContext.*colour.field, RGB(c.r, c.g, c.b));
            ASSERT_EQ((f.query->*colour.get)(&r, &g, &b), S_OK);
            EXPECT_EQ(r, static_cast<FLOAT>(c.r));
            EXPECT_EQ(g, static_cast<FLOAT>(c.g));
            EXPECT_EQ(b, static_cast<FLOAT>(c.b));
        }
        // Any null pointer of the three: E_POINTER, and nothing written.
        r = g = b = -7;
        EXPECT_EQ((f.query->*colour.get)(nullptr, &g, &b), E_POINTER);
        EXPECT_EQ((f.query->*colour.get)(&r, nullptr, &b), E_POINTER);
        EXPECT_EQ((f.query->*colour.get)(&r, &g, nullptr), E_POINTER);
        EXPECT_EQ(r, -7);
        EXPECT_EQ(g, -7);
        EXPECT_EQ(b, -7);
    }
}

// Style 0 keeps the stipple of the style before it; the other styles take theirs.
TEST_F(MarkupSettings, LineAndEdgeStylesSetTheirStipplesAndSolidKeepsTheLastOne) {
    MarkupModeContext& c = f.object->markupContext;
    ASSERT_EQ(f.settings->SetLineStyle(2), S_OK);
    EXPECT_EQ(c.lineStipplePattern, 0xAAAA);
    EXPECT_EQ(c.lineStippleFactor, 4);
    ASSERT_EQ(f.settings->SetLineStyle(0), S_OK);
    EXPECT_EQ(c.lineStyle, 0);
    EXPECT_EQ(c.lineStipplePattern, 0xAAAA);
    ASSERT_EQ(f.settings->SetLineStyle(-1), S_OK);  // stored as 0: the same rule
    EXPECT_EQ(c.lineStipplePattern, 0xAAAA);

    ASSERT_EQ(f.settings->SetEdgeStyle(3), S_OK);
    EXPECT_EQ(c.edgeStipplePattern, 0x4E4E);
    ASSERT_EQ(f.settings->SetEdgeStyle(1), S_OK);
    EXPECT_EQ(c.edgeStipplePattern, 0x0F0F);
    ASSERT_EQ(f.settings->SetEdgeStyle(4), S_OK);
    EXPECT_EQ(c.edgeStipplePattern, 0xAEAE);
    EXPECT_EQ(c.lineStipplePattern, 0xAAAA) << "the line stipple is its own";
}

TEST_F(MarkupSettings, FillStylesRewriteTheStippleAndOutOfRangeIsSolid) {
    MarkupModeContext& c = f.object->markupContext;
    ASSERT_EQ(f.settings->SetFillStyle(3), S_OK);
    // Rows of four equal bytes, repeating every eight rows.
    const BYTE crosses[8] = {0x90, 0x60, 0x60, 0x90, 0x09, 0x06, 0x06, 0x09};
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 4; ++column) {
            ASSERT_EQ(c.fillStipple[row * 4 + column], crosses[row % 8]) << row << "," << column;
        }
    }
    ASSERT_EQ(f.settings->SetFillStyle(7), S_OK);
    EXPECT_EQ(c.fillStyle, 0);
    for (BYTE b : c.fillStipple) {
        ASSERT_EQ(b, 0xFF);
    }
}

// Each font setter builds the context's font anew from all its font fields and deletes the one
// it replaces.
TEST_F(MarkupSettings, FontSettersRebuildTheFontFromEveryFontField) {
    MarkupModeContext& c = f.object->markupContext;
    const HFONT stock = c.font;
    std::u16string face = u"Arial";
    ASSERT_EQ(f.settings->SetFontFace(face.data()), S_OK);
    HFONT previous = c.font;
    ASSERT_NE(previous, stock);
    EXPECT_EQ(GetObjectType(stock), OBJ_FONT) << "the stock font is never deleted";

    const std::function<HRESULT()> setters[] = {
        [&] { return f.settings->SetFontBold(1); },
        [&] { return f.settings->SetFontItalic(1); },
        [&] { return f.settings->SetFontUnderline(1); },
        [&] { return f.settings->SetFontStrikeout(1); },
        [&] { return f.settings->SetFontSize(12); },
        [&] { return f.settings->SetFontColor(1, 2, 3); },
    };
    for (const auto& set : setters) {
        ASSERT_EQ(set(), S_OK);
        ASSERT_NE(c.font, nullptr);
        EXPECT_NE(c.font, previous);
        EXPECT_EQ(GetObjectType(previous), 0u) << "the replaced font is deleted";
        previous = c.font;
    }
    LOGFONTA made{};
    ASSERT_EQ(GetObjectA(c.font, sizeof(made), &made), int{sizeof(made)});
    EXPECT_STREQ(made.lfFaceName, "Arial");
    EXPECT_EQ(made.lfHeight, -16);  // 12 points at 96 dots per inch
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfItalic, 1);
    EXPECT_EQ(made.lfUnderline, 1);
    EXPECT_EQ(made.lfStrikeOut, 1);
    EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);

    ASSERT_EQ(f.settings->SetFontBold(0), S_OK);
    ASSERT_EQ(GetObjectA(c.font, sizeof(made), &made), int{sizeof(made)});
    EXPECT_EQ(made.lfWeight, FW_NORMAL);
}

TEST_F(MarkupSettings, FontSizeFollowsTheDisplayResolution) {
    struct Case {
        int dotsPerInch;
        LONG points;
        LONG height;
    } cases[] = {{96, 10, -13}, {120, 12, -20}, {72, 9, -9}, {144, 11, -22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        SetDisplayLogPixels(c.dotsPerInch);
        ASSERT_EQ(f.settings->SetFontSize(c.points), S_OK);
        EXPECT_EQ(f.object->markupContext.fontHeight, c.height);
        LONG points = 0;
        ASSERT_EQ(f.query->GetFontSize(&points), S_OK);
        EXPECT_EQ(points, c.points);
    }
}

// Points to height and back: every whole size comes back at the usual resolutions, and sizes or
// heights whose result leaves a LONG saturate instead of wrapping.
TEST(FontSizeConversion, RoundTripsAndSaturates) {
    for (int dotsPerInch : {72, 96, 120, 144, 300}) {
        for (LONG points = 0; points <= 400; ++points) {
            const LONG height = FontHeightFromPoints(points, dotsPerInch);
            ASSERT_LE(height, 0);
            ASSERT_EQ(PointsFromFontHeight(height, dotsPerInch), points)
                << points << " points at " << dotsPerInch;
        }
    }
    const LONG kMax = std::numeric_limits<LONG>::max();
    const LONG kMin = std::numeric_limits<LONG>::min();
    struct Case {
        LONG points;
        int dotsPerInch;
        LONG height;
    } toHeight[] = {
        {10, 96, -13}, {12, 120, -20}, {-10, 96, 13}, {kMax, 96, kMin}, {kMin, 96, kMax},
    };
    for (const Case& c : toHeight) {
        EXPECT_EQ(FontHeightFromPoints(c.points, c.dotsPerInch), c.height) << c.points;
    }
    // A positive height is a cell height: it reads as the negative size rounded up.
    EXPECT_EQ(PointsFromFontHeight(13, 96), -9);
    EXPECT_EQ(PointsFromFontHeight(kMin, 96), 1610612736);
    EXPECT_EQ(PointsFromFontHeight(kMin, 1), kMax);
    EXPECT_EQ(PointsFromFontHeight(kMax, 1), kMin);
    EXPECT_EQ(PointsFromFontHeight(-13, 0), 0) << "no resolution, no size";
}

// Strings go in through the ANSI code page (null is empty) and come out under the two-call
// protocol: no buffer gives the length; a buffer not longer than the text is refused untouched.
TEST_F(MarkupSettings, StringsCopyOutUnderTheTwoCallProtocol) {
    using Set = std::function<HRESULT(WCHAR*)>;
    using Get = std::function<HRESULT(ULONG*, WCHAR*)>;
    const struct {
        const char* name;
        Set set;
        Get get;
    } strings[] = {
        {"font face", [&](WCHAR* s) { return f.settings->SetFontFace(s); },
         [&](ULONG* n, WCHAR* b) { return f.query->GetFontFace(n, b); }},
        {"current attribute", [&](WCHAR* s) { return f.textLabels->SetCurrentAttribute(s); },
         [&](ULONG* n, WCHAR* b) { return f.query->GetCurrentAttribute(n, b); }},
    };
    for (const auto& s : strings) {
        SCOPED_TRACE(s.name);
        std::u16string text = u"Cost \u00e9t\u00e9";  // Windows-1252 letters survive
        ASSERT_EQ(s.set(text.data()), S_OK);
        const ULONG n = static_cast<ULONG>(text.size());

        EXPECT_EQ(s.get(nullptr, nullptr), E_POINTER);
        WCHAR buffer[32];
        EXPECT_EQ(s.get(nullptr, buffer), E_POINTER);

        ULONG length = 99;
        ASSERT_EQ(s.get(&length, nullptr), S_OK);
        EXPECT_EQ(length, n) << "the length without the terminator";

        std::fill(std::begin(buffer), std::end(buffer), u'#');
        length = n;
        EXPECT_EQ(s.get(&length, buffer), E_INVALIDARG);
        EXPECT_EQ(length, n);
        EXPECT_EQ(buffer[0], u'#') << "nothing copied";

        length = n + 1;
        ASSERT_EQ(s.get(&length, buffer), S_OK);
        EXPECT_EQ(length, n);
        EXPECT_EQ(std::u16string(buffer), text);
        EXPECT_EQ(buffer[n + 1], u'#') << "nothing past the terminator";

        // A null text stores an empty one; a character outside the code page becomes "?".
        ASSERT_EQ(s.set(nullptr), S_OK);
        length = 99;
        ASSERT_EQ(s.get(&length, nullptr), S_OK);
        EXPECT_EQ(length, 0u);
        length = 0;
        EXPECT_EQ(s.get(&length, buffer), E_INVALIDARG);
        length = 1;
        ASSERT_EQ(s.get(&length, buffer), S_OK);
        EXPECT_EQ(buffer[0], u'\0');
        std::u16string wide = u"A\u4e2dB";
        ASSERT_EQ(s.set(wide.data()), S_OK);
        length = 8;
        ASSERT_EQ(s.get(&length, buffer), S_OK);
        EXPECT_EQ(std::u16string(buffer), u"A?B");
    }
}

// The callout values are the manager's own, whichever mode is current; the next alphabetic id
// is 8-bit text whose too short buffer gives E_FAIL.
TEST_F(MarkupSettings, CalloutValuesAreTheManagersWhicheverModeIsCurrent) {
    const struct {
        std::function<HRESULT(LONG*)> get;
        LONG fresh;
    } values[] = {
        {[&](LONG* v) { return f.query->GetCalloutValue1(v); }, 0},
        {[&](LONG* v) { return f.query->GetCalloutValue2(v); }, 0},
        {[&](LONG* v) { return f.query->GetCalloutValue3(v); }, 0},
        {[&](LONG* v) { return f.query->GetCalloutValue4(v); }, 0},
        {[&](LONG* v) { return f.query->GetCalloutValue5(v); }, 1},
    };
    for (const auto& [get, fresh] : values) {
        LONG value = -1;
        ASSERT_EQ(get(&value), S_OK);
        EXPECT_EQ(value, fresh);
        EXPECT_EQ(get(nullptr), E_POINTER);
    }
    f.object->calloutSetting1 = 11;
    f.object->calloutSetting3 = 33;
    f.object->calloutSetting5 = 55;
    for (MARKUP_MODE mode : {ANNOVEX_MODE, PINNOTE_MODE}) {
        f.object->MakeCurrent(mode);
        LONG value = 0;
        ASSERT_EQ(f.query->GetCalloutValue1(&value), S_OK);
        EXPECT_EQ(value, 11);
        ASSERT_EQ(f.query->GetCalloutValue3(&value), S_OK);
        EXPECT_EQ(value, 33);
        ASSERT_EQ(f.query->GetCalloutValue5(&value), S_OK);
        EXPECT_EQ(value, 55);
    }

    char buffer[8] = "#######";
    EXPECT_EQ(f.query->GetNextAlphaCalloutId(nullptr, buffer), E_POINTER);
    ULONG length = 99;
    ASSERT_EQ(f.query->GetNextAlphaCalloutId(&length, nullptr), S_OK);
    EXPECT_EQ(length, 1u);
    length = 1;
    EXPECT_EQ(f.query->GetNextAlphaCalloutId(&length, buffer), E_FAIL);
    EXPECT_EQ(buffer[0], '#');
    length = 2;
    ASSERT_EQ(f.query->GetNextAlphaCalloutId(&length, buffer), S_OK);
    EXPECT_EQ(length, 1u);
    EXPECT_STREQ(buffer, "A");

    f.object->nextAlphaCalloutId = "AB";
    length = 2;
    EXPECT_EQ(f.query->GetNextAlphaCalloutId(&length, buffer), E_FAIL);
    length = 3;
    ASSERT_EQ(f.query->GetNextAlphaCalloutId(&length, buffer), S_OK);
    EXPECT_STREQ(buffer, "AB");
}

TEST_F(MarkupSettings, SyncPreferencesSavesThroughTheExchangeAndReturnsItsResult) {
    ASSERT_EQ(f.sync->SyncPreferences(), S_OK);
    f.object->exchangeResult = E_FAIL;
    EXPECT_EQ(f.sync->SyncPreferences(), E_FAIL);
    EXPECT_EQ(f.object->exchanges, (std::vector<BOOL>{1, 1}));
}

// A changed width marks the unit widths stale, so the next view-settings change recomputes the
// unit widths from the widths rather than the reverse.
TEST_F(MarkupSettings, WidthSettersMarkTheUnitWidthsStale) {
    MarkupModeContext& c = f.object->markupContext;
    for (auto set : {&IMarkupSettings::SetLineWidth, &IMarkupSettings::SetEdgeWidth}) {
        c.unitWidthsStale = 0;
        ASSERT_EQ((f.settings->*set)(2.0f), S_OK);
        EXPECT_EQ(c.unitWidthsStale, 1);
    }
    c.unitWidthsStale = 0;
    ASSERT_EQ(f.settings->SetFillTransparency(0.5f), S_OK);
    EXPECT_EQ(c.unitWidthsStale, 0);
}

// Size codes give the decoration extents of the table; the end decoration's scale with the line
// width (single precision, truncated toward zero, saturating), the start decoration's do not.
TEST_F(MarkupSettings, LineEndSizesSetTheExtentsOfTheTable) {
    MarkupModeContext& c = f.object->markupContext;
    const LONG table[9][2] = {{6, 3},  {10, 5}, {12, 6},  {3, 6},  {5, 10},
                              {6, 12}, {6, 6},  {10, 10}, {12, 12}};
    for (LONG code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        const LONG stored = code == 9 ? 0 : code;
        ASSERT_EQ(f.lineEnds->SetLineStartSize(code), S_OK);
        ASSERT_EQ(f.lineEnds->SetLineEndSize(code), S_OK);
        EXPECT_EQ(c.lineStartSize, stored);
        EXPECT_EQ(c.lineStartLength, table[stored][0]);
        EXPECT_EQ(c.lineStartWidth, table[stored][1]);
        EXPECT_EQ(c.lineEndLength, table[stored][0]) << "a line of width 1";
        EXPECT_EQ(c.lineEndWidth, table[stored][1]);
    }

    const float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
    const LONG kMax = std::numeric_limits<LONG>::max();
    const LONG kMin = std::numeric_limits<LONG>::min();
    struct Case {
        float width;
        LONG code;
        LONG length, endWidth;
    } cases[] = {
        {2.5f, 1, 25, 12},     // 12.5 truncates
        {-2.5f, 1, -25, -12},  // toward zero
        {0.7f, 1, 7, 3},       // 0.7f x 10 is 7 in single precision (6.99... in double)
        {kFloatNaN, 2, 0, 0}, {1e30f, 2, kMax, kMax}, {-1e30f, 2, kMin, kMin},
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.width);
        ASSERT_EQ(f.settings->SetLineWidth(e.width), S_OK);
        ASSERT_EQ(f.lineEnds->SetLineEndSize(e.code), S_OK);
        EXPECT_EQ(c.lineEndLength, e.length);
        EXPECT_EQ(c.lineEndWidth, e.endWidth);
        ASSERT_EQ(f.lineEnds->SetLineStartSize(e.code), S_OK);
        EXPECT_EQ(c.lineStartLength, table[e.code][0]);
        EXPECT_EQ(c.lineStartWidth, table[e.code][1]);
    }
}

}  // namespace
