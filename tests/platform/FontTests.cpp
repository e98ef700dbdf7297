// Fonts by their metrics and pixels: heights read as Windows reads them, faces mapped to the
// DejaVu families, text drawn in the text colour over an opaque or transparent background,
// aligned and laid out by DrawText, the font table's enumeration, and text without font files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"

namespace {

// Inked() counts every pixel that is not exactly this white as drawn, so a test that wants its
// background measured has to choose another colour, such as the yellow used below.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 160);

// A negative height asks for a character height and a positive one for a cell height. The caller
// owns the handle; here each one is passed to a TextCanvas, which deletes it.
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, BYTE italic = 0,
               BYTE quality = DEFAULT_QUALITY) {
    return CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, quality, 0, face);
}

// A white surface with one font selected, blue text.
class TextCanvas {
public:
    // Takes over the font. The background mode is left as the new DC has it, which is opaque, so
    // tests that look at the glyphs alone must set TRANSPARENT before drawing.
    TextCanvas(LONG width, LONG height, HFONT font)
        : surface_(PixelSurface::Make(width, height, kPaper)), font_(font) {
        dc_ = CreateSurfaceDC(surface_);
        SelectObject(dc_, font_);
        SetTextColor(dc_, kInk);
    }
    // The DC goes first because the font is still selected into it, and GDI does not delete a font
    // that a DC holds. The surface is released after both, with the members.
    ~TextCanvas() {
        DeleteDC(dc_);
        DeleteObject(font_);
    }
    HDC dc() const { return dc_; }
    PixelSurface& surface() { return *surface_; }
    // The box around every pixel that is not paper; empty (0, 0, 0, 0) when there is none.
    RECT Inked() const {
        // The box starts inside out, so the first inked pixel sets all four sides. On a 120 by 40
        // surface a single pixel at (5, 7) gives left min(120, 5) = 5 and right max(0, 6) = 6, and
        // in the end {5, 7, 6, 8}: right and bottom lie one past the ink.
        RECT box{surface_->Width(), surface_->Height(), 0, 0};
        for (LONG y = 0; y < surface_->Height(); ++y)
            for (LONG x = 0; x < surface_->Width(); ++x)
                if (surface_->Pixel(x, y) != kPaper) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        // Any inked pixel makes right at least 1, so 0 can only mean that none was found and that
        // left and top still hold the surface size.
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }
    // The set includes the paper colour wherever paper is left, so a comparison with an exact set
    // has to list it too.
    std::set<COLORREF> Colours() const {
        std::set<COLORREF> colours;
        for (LONG y = 0; y < surface_->Height(); ++y)
            for (LONG x = 0; x < surface_->Width(); ++x)
                colours.insert(surface_->Pixel(x, y));
        return colours;
    }

private:
    std::shared_ptr<PixelSurface> surface_;
    HFONT font_;
    HDC dc_ = nullptr;
};

// Measures the advance width at a 20-pixel character height. Nothing is drawn, so a 1 by 1 surface
// is enough, and each call builds and frees its own font and DC. A failed measurement is recorded
// but does not stop the calling test.
LONG Width(const char* face, const char* text, int weight = FW_NORMAL) {
    TextCanvas canvas(1, 1, MakeFont(face, -20, weight));
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), text, static_cast<int>(strlen(text)), &size));
    return size.cx;
}

TEST(FontTests, NegativeHeightsAreCharacterHeightsAndPositiveOnesCellHeights) {
    for (int em : {8, 13, 17, 40}) {
        TextCanvas canvas(1, 1, MakeFont("Arial", -em));
        TEXTMETRICA metrics{};
        ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
        // The character height is the cell without its internal leading, so for a requested -13
        // the difference must be exactly 13, whatever leading the font adds on top.
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, em);
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        EXPECT_GT(metrics.tmAveCharWidth, 0);
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
    }
    // A positive height covers the leading as well, so tmHeight itself is compared, with one pixel
    // allowed either way: a request for 16 may give 15 to 17.
    for (int cell : {12, 16, 33}) {
        TextCanvas canvas(1, 1, MakeFont("Times New Roman", cell));
        TEXTMETRICA metrics{};
        GetTextMetricsA(canvas.dc(), &metrics);
        EXPECT_NEAR(metrics.tmHeight, cell, 1);
    }
    TextCanvas bold(1, 1, MakeFont("Arial", -13, FW_BOLD, 1));
    TEXTMETRICA metrics{};
    GetTextMetricsA(bold.dc(), &metrics);
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
    EXPECT_EQ(metrics.tmItalic, 1);
    char face[LF_FACESIZE] = {};
    // The count of 5 leaves out the terminator. The name reported is the one asked for, not that
    // of the family whose glyphs stand in for it.
    EXPECT_EQ(GetTextFaceA(bold.dc(), sizeof face, face), 5);
    EXPECT_STREQ(face, "Arial");
}

TEST(FontTests, FacesMapToTheirFamilies) {
    // Fixed pitch for Courier New, proportional for the others; bold is wider.
    EXPECT_EQ(Width("Courier New", "iiii"), Width("Courier New", "MMMM"));
    EXPECT_LT(Width("Arial", "iiii"), Width("Arial", "MMMM"));
    EXPECT_LT(Width("Arial", "Annotation"), Width("Arial", "Annotation", FW_BOLD));
    // Serif letters are drawn differently from sans-serif ones of the same advances.
    TextCanvas sans(80, 30, MakeFont("Arial", -20));
    TextCanvas serif(80, 30, MakeFont("Times New Roman", -20));
    TextOutA(sans.dc(), 0, 0, "Serif", 5);
    TextOutA(serif.dc(), 0, 0, "Serif", 5);
    // The whole pixel buffers are compared, row padding included. The 30 repeats the canvas height
    // and must change with it, or rows would be missed or read past the end.
    EXPECT_FALSE(std::equal(sans.surface().Data(),
                            sans.surface().Data() + sans.surface().Stride() * 30,
                            serif.surface().Data()));
    EXPECT_EQ(Width("arial", "Annotation"), Width("Arial", "Annotation"));  // any case
    // Unknown faces go by their name; the dialog alias is the interface face.
    EXPECT_EQ(Width("Some Mono Face", "iiii"), Width("Some Mono Face", "MMMM"));
    EXPECT_EQ(Width("MS Shell Dlg", "Annotation"), Width("Tahoma", "Annotation"));
}

TEST(FontTests, TextOutDrawsInTheTextColourOverTheBackgroundMode) {
    const char* text = "Markup";
    TextCanvas transparent(120, 40, MakeFont("Arial", -20));
    SetBkMode(transparent.dc(), TRANSPARENT);
    EXPECT_TRUE(TextOutA(transparent.dc(), 5, 5, text, 6));
    SIZE extent{};
    GetTextExtentPoint32A(transparent.dc(), text, 6, &extent);
    const RECT inked = transparent.Inked();
    // The ink has to stay inside the measured cell that starts at (5, 5). Only the right side is
    // given a spare pixel beyond the advance width.
    EXPECT_GE(inked.left, 5);
    EXPECT_LE(inked.right, 5 + extent.cx + 1);
    EXPECT_GE(inked.top, 5);
    EXPECT_LE(inked.bottom, 5 + extent.cy);
    EXPECT_TRUE(transparent.Colours().count(kInk));  // full coverage inside the strokes

    // The same call sets the same pixels.
    TextCanvas again(120, 40, MakeFont("Arial", -20));
    SetBkMode(again.dc(), TRANSPARENT);
    TextOutA(again.dc(), 5, 5, text, 6);
    EXPECT_TRUE(std::equal(again.surface().Data(),
                           again.surface().Data() + again.surface().Stride() * 40,
                           transparent.surface().Data()));

    // Opaque: the whole cell takes the background colour.
    TextCanvas opaque(120, 40, MakeFont("Arial", -20));
    // No SetBkMode here: the test relies on the DC starting out opaque. Yellow differs from the
    // paper, so Inked() now finds the filled cell instead of the strokes, and its sides must match
    // the measured extent exactly.
    SetBkColor(opaque.dc(), RGB(255, 255, 0));
    TextOutA(opaque.dc(), 5, 5, text, 6);
    EXPECT_EQ(opaque.Inked().left, 5);
    EXPECT_EQ(opaque.Inked().top, 5);
    EXPECT_EQ(opaque.Inked().right, 5 + extent.cx);
    EXPECT_EQ(opaque.Inked().bottom, 5 + extent.cy);

    // Without smoothing only the two colours appear.
    TextCanvas crisp(120, 40, MakeFont("Arial", -20, FW_NORMAL, 0, NONANTIALIASED_QUALITY));
    SetBkMode(crisp.dc(), TRANSPARENT);
    TextOutA(crisp.dc(), 5, 5, text, 6);
    // Smoothed edges would add blends of ink and paper to the set, so exact equality shows that
    // each pixel is either fully covered or untouched.
    EXPECT_EQ(crisp.Colours(), (std::set<COLORREF>{kPaper, kInk}));

    // Italic slants the same letters.
    TextCanvas slanted(120, 40, MakeFont("Arial", -20, FW_NORMAL, 1, NONANTIALIASED_QUALITY));
    SetBkMode(slanted.dc(), TRANSPARENT);
    TextOutA(slanted.dc(), 5, 5, text, 6);
    // Both canvases are drawn without smoothing and at the same place, so a difference can only
    // come from the shape of the letters.
    EXPECT_FALSE(std::equal(crisp.surface().Data(),
                            crisp.surface().Data() + crisp.surface().Stride() * 40,
                            slanted.surface().Data()));
}

TEST(FontTests, AlignmentMovesTheReferencePoint) {
    struct Case {
        UINT align;
        bool leftOfX;
        bool aboveY;
    };
    // The flags tell on which side of the point (100, 40) the ink must lie. TA_BASELINE counts as
    // above because "Hello" has no descenders; a text with a "g" would reach below the baseline
    // and fail.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, false, false},
        {TA_RIGHT | TA_TOP, true, false},
        {TA_LEFT | TA_BOTTOM, false, true},
        {TA_RIGHT | TA_BASELINE, true, true},
    };
    for (const Case& c : cases) {
        TextCanvas canvas(200, 80, MakeFont("Arial", -20));
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextAlign(canvas.dc(), c.align);
        TextOutW(canvas.dc(), 100, 40, u"Hello", 5);
        const RECT inked = canvas.Inked();
        // One pixel of overlap is tolerated on each side. Since right and bottom are exclusive,
        // right <= 101 still accepts ink in column 100, and bottom <= 41 accepts ink in row 40.
        EXPECT_EQ(inked.right <= 101, c.leftOfX) << c.align;
        EXPECT_EQ(inked.left >= 99, !c.leftOfX) << c.align;
        EXPECT_EQ(inked.bottom <= 41, c.aboveY) << c.align;
    }
    TextCanvas centred(200, 80, MakeFont("Arial", -20));
    SetTextAlign(centred.dc(), TA_CENTER | TA_TOP);
    SetBkMode(centred.dc(), TRANSPARENT);
    TextOutA(centred.dc(), 100, 10, "Hello", 5);
    const RECT inked = centred.Inked();
    // Centring works on the advance width while the box measures ink. The blank space beside the
    // first and last letters differs, so the middle may be off by up to 3 pixels.
    EXPECT_NEAR((inked.left + inked.right) / 2.0, 100.0, 3.0);
}

TEST(FontTests, ExtTextOutFillsClipsAndSpacesAsAsked) {
    TextCanvas canvas(200, 60, MakeFont("Arial", -20));
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetBkColor(canvas.dc(), RGB(255, 255, 0));
    // The opaque rectangle is filled whatever the background mode; the clip cuts the glyphs.
    const RECT box{10, 10, 30, 40};
    EXPECT_TRUE(
        ExtTextOutA(canvas.dc(), 10, 10, ETO_OPAQUE | ETO_CLIPPED, &box, "Wide text", 9, nullptr));
    // The sides match the rectangle exactly: the fill reaches all of it, and the text, much wider
    // than 20 pixels, does not get past column 29.
    EXPECT_EQ(canvas.Inked().left, 10);
    EXPECT_EQ(canvas.Inked().right, 30);
    EXPECT_EQ(canvas.Inked().bottom, 40);
    // The right and bottom of the rectangle are exclusive, so (29, 39) is the last pixel inside
    // it.
    EXPECT_EQ(canvas.surface().Pixel(29, 39), RGB(255, 255, 0));

    // Advances given per character place each one.
    TextCanvas spaced(200, 40, MakeFont("Arial", -20));
    SetBkMode(spaced.dc(), TRANSPARENT);
    // The first "l" starts at 0 and its advance puts the second at 100, so the ink must end
    // between 100 and 110. The last advance moves no glyph; it only adds to the total width.
    const INT advances[2] = {100, 10};
    EXPECT_TRUE(ExtTextOutW(spaced.dc(), 0, 0, 0, nullptr, u"ll", 2, advances));
    const RECT inked = spaced.Inked();
    EXPECT_GE(inked.right, 100);
    EXPECT_LT(inked.right, 110);

    // With TA_UPDATECP the text starts at the current position and moves it on.
    TextCanvas moving(200, 40, MakeFont("Arial", -20));
    SetTextAlign(moving.dc(), TA_UPDATECP);
    MoveToEx(moving.dc(), 50, 5, nullptr);
    SIZE extent{};
    // Measured before drawing. Measuring must not move the current position, or the expected 50 +
    // extent.cx below would not hold.
    GetTextExtentPoint32A(moving.dc(), "Go", 2, &extent);
    SetBkMode(moving.dc(), TRANSPARENT);
    // The coordinates 0, 0 are ignored under TA_UPDATECP; the text starts at the (50, 5) set by
    // MoveToEx.
    TextOutA(moving.dc(), 0, 0, "Go", 2);
    POINT at{};
    GetCurrentPositionEx(moving.dc(), &at);
    EXPECT_EQ(at.x, 50 + extent.cx);
    EXPECT_GE(moving.Inked().left, 50);
    EXPECT_EQ(GetTextAlign(moving.dc()), TA_UPDATECP);
    EXPECT_FALSE(TextOutA(moving.dc(), 0, 0, nullptr, 2));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "Go", 2));
}

TEST(FontTests, DrawTextMeasuresBreaksAlignsAndClips) {
    TextCanvas canvas(200, 120, MakeFont("Arial", -16));
    TEXTMETRICA metrics{};
    GetTextMetricsA(canvas.dc(), &metrics);
    SIZE extent{};
    GetTextExtentPoint32A(canvas.dc(), "Remove all", 10, &extent);

    // An empty rectangle at (10, 10): DT_CALCRECT has to widen it to the text while the left side
    // stays where it is.
    RECT measured{10, 10, 10, 10};
    EXPECT_EQ(DrawTextA(canvas.dc(), "Remove &all", -1, &measured, DT_CALCRECT | DT_SINGLELINE),
              metrics.tmHeight);
    EXPECT_EQ(measured.right - measured.left, extent.cx);  // the prefix mark is not shown
    EXPECT_EQ(canvas.Inked().right, 0);                    // measuring draws nothing

    // With DT_WORDBREAK the width of 60 is the limit for wrapping, and only the bottom is
    // computed. The height must be a whole number of cells, so no extra space is put between
    // lines.
    RECT narrow{0, 0, 60, 0};
    const int height =
        DrawTextA(canvas.dc(), "one two three four", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(height, metrics.tmHeight);
    EXPECT_EQ(height % metrics.tmHeight, 0);
    EXPECT_EQ(narrow.bottom, height);
    RECT lines{0, 0, 200, 0};
    // The pair \r\n is one break, which makes three lines; counted separately, the two characters
    // would give four.
    EXPECT_EQ(DrawTextA(canvas.dc(), "a\r\nb\nc", -1, &lines, DT_CALCRECT), 3 * metrics.tmHeight);

    // Centred both ways in a box, and nothing outside it.
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT box{20, 20, 180, 100};
    EXPECT_GT(DrawTextA(canvas.dc(), "Centre", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE),
              0);
    const RECT inked = canvas.Inked();
    EXPECT_NEAR((inked.left + inked.right) / 2.0, 100.0, 3.0);
    // The middle of the box is (100, 60). The vertical tolerance is half a cell, because it is the
    // cell that gets centred and the letters do not fill it evenly.
    EXPECT_NEAR((inked.top + inked.bottom) / 2.0, 60.0, metrics.tmHeight / 2.0);

    TextCanvas clipped(200, 60, MakeFont("Arial", -30));
    SetBkMode(clipped.dc(), TRANSPARENT);
    // The box is 30 by 15 pixels and the characters are 30 high, so the text overruns it to the
    // right and below. Without DT_NOCLIP it has to be cut at the box.
    RECT small{10, 10, 40, 25};
    DrawTextA(clipped.dc(), "Clipped text", -1, &small, DT_LEFT);
    const RECT cut = clipped.Inked();
    EXPECT_GE(cut.left, 10);
    EXPECT_LE(cut.right, 40);
    EXPECT_LE(cut.bottom, 25);
    EXPECT_EQ(DrawTextA(clipped.dc(), nullptr, -1, &small, 0), 0);
}

TEST(FontTests, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // The product needs more than 32 bits before the division, as the last row shows: 0x7FFFFFFF
    // squared, divided by itself, still fits the result. A quotient such as -13 * 72 / 96 = -9.75
    // goes to the nearest integer, -10, and a zero denominator or a result that does not fit gives
    // -1.
    const Case cases[] = {
        {-13, 72, 96, -10},  // a 10-point height at 96 dots per inch
        {-17, 72, 96, -13},  // 12.75 points
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {7, 3, -1, -21},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 4, 2, -1},  // the result does not fit
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " " << c.numerator << " " << c.denominator;
}

// The three vectors run in parallel: index i in each describes the same enumerated font. A
// negative stopAfter sets no limit.
struct Listed {
    std::vector<std::string> faces;
    std::vector<std::string> styles;
    std::vector<DWORD> types;
    int stopAfter = -1;
};

int Collect(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
    auto* listed = reinterpret_cast<Listed*>(data);
    // EnumFontFamiliesExA passes an ENUMLOGFONTEXA whose first member is the LOGFONTA, so the
    // pointer can be widened to reach the style name.
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    listed->faces.emplace_back(font->lfFaceName);
    listed->styles.emplace_back(reinterpret_cast<const char*>(full->elfStyle));
    listed->types.push_back(type);
    // A nonzero return continues the enumeration. With stopAfter 2 the first call compares 1 < 2
    // and goes on, the second 2 < 2 and stops, which leaves exactly two entries.
    return listed->stopAfter < 0 || static_cast<int>(listed->faces.size()) < listed->stopAfter;
}

Listed Enumerate(const char* face, BYTE charSet, int stopAfter = -1) {
    const HDC dc = CreateSurfaceDC(PixelSurface::Make(1, 1));
    LOGFONTA wanted{};
    wanted.lfCharSet = charSet;
    // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so the name stays
    // terminated even when it is cut.
    strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    Listed listed;
    listed.stopAfter = stopAfter;
    EnumFontFamiliesExA(dc, &wanted, Collect, reinterpret_cast<LPARAM>(&listed), 0);
    DeleteDC(dc);
    return listed;
}

TEST(FontTests, EnumerationListsTheFontTable) {
    const Listed all = Enumerate("", DEFAULT_CHARSET);
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Symbol", "MS Sans Serif"})
        EXPECT_NE(std::find(all.faces.begin(), all.faces.end(), face), all.faces.end()) << face;
    const auto sans = std::find(all.faces.begin(), all.faces.end(), "MS Sans Serif");
    // The position in faces is the index into types, since Collect appends to both on each call.
    EXPECT_EQ(all.types[static_cast<size_t>(sans - all.faces.begin())], RASTER_FONTTYPE);
    EXPECT_EQ(all.types[0], TRUETYPE_FONTTYPE);
    EXPECT_EQ(std::set<std::string>(all.faces.begin(), all.faces.end()).size(), all.faces.size());

    const Listed arial = Enumerate("Arial", DEFAULT_CHARSET);
    EXPECT_EQ(arial.styles, (std::vector<std::string>{"Regular", "Bold", "Italic", "Bold Italic"}));
    EXPECT_EQ(Enumerate("MS Sans Serif", DEFAULT_CHARSET).styles,
              std::vector<std::string>{"Regular"});
    EXPECT_TRUE(Enumerate("No Such Face", DEFAULT_CHARSET).faces.empty());
    EXPECT_EQ(Enumerate("", DEFAULT_CHARSET, 2).faces.size(), 2u);  // the callback stops it

    const Listed symbols = Enumerate("", SYMBOL_CHARSET);
    EXPECT_EQ(symbols.faces, (std::vector<std::string>{"Marlett", "Symbol", "Wingdings"}));

    // This replaces the whole table for the process, not just for this test: the enumeration then
    // lists only this face, and its widths come from the serif family file named in the entry.
    SetFontTable({{"House Face", FontFamilyFile::Serif, ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN,
                   TRUETYPE_FONTTYPE}});
    EXPECT_EQ(Enumerate("", DEFAULT_CHARSET).faces, std::vector<std::string>{"House Face"});
    EXPECT_EQ(Width("House Face", "Annotation"), Width("DejaVu Serif", "Annotation"));
    // An empty table brings back the built-in one, as the next line checks. Without this step
    // later tests would still find only "House Face".
    SetFontTable({});
    EXPECT_EQ(Enumerate("", DEFAULT_CHARSET).faces, all.faces);
}

TEST(FontTests, WithoutFontFilesTextIsMeasuredAndNothingBreaks) {
    SetFontFolder("/nonexistent/fonts");
    // Capturing starts before the canvas exists, so a complaint is caught whether it comes when
    // the font is selected or when it is first used.
    testing::internal::CaptureStderr();
    {
        TextCanvas canvas(100, 40, MakeFont("Arial", -20));
        TEXTMETRICA metrics{};
        ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 20);
        SIZE extent{};
        EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), "abc", 3, &extent));
        // With no glyphs to measure, each character counts as one average width, while the metrics
        // still follow the requested height of 20.
        EXPECT_EQ(extent.cx, 3 * metrics.tmAveCharWidth);
        SetBkColor(canvas.dc(), RGB(0, 255, 0));
        EXPECT_TRUE(TextOutA(canvas.dc(), 0, 0, "abc", 3));
        EXPECT_EQ(canvas.Inked().right, extent.cx);  // the background box only
        RECT box{0, 0, 100, 40};
        EXPECT_EQ(DrawTextA(canvas.dc(), "abc", 3, &box, DT_SINGLELINE), metrics.tmHeight);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("/nonexistent/fonts"), std::string::npos);
    // The folder setting outlives this test, so the nonexistent path must not stay in place for
    // the tests that follow.
    SetFontFolder("");
}

}  // namespace
