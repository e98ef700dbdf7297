// The preference exchange against the stand-in preference store: a new store written with the
// defaults and then only read, the sections of each context, a category that cannot be opened,
// colour and unit round trips, and the symbol library's default folder.
#include "tools/PreferenceExchange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "host/StandInHost.h"
#include "hostapi/host/HostClassIds.h"
#include "tests/tools/support/ManagerValues.h"
#include "tests/tools/support/StandInView.h"

namespace tools_testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs ExchangeMarkupPreferences against the host's preference store and checks both directions:
// what a save or a first load puts into each section, and what a later load brings back into the
// context and the manager values. Each test prepares the context, the values or the store, calls
// one of the Exchange overloads, and then looks at the stored sections, the host's call log or the
// fields. The folder callbacks only record paths, so a test can tell whether the default library
// folder was asked for. A load can leave a library reference in the manager values, which has to
// be released before the base fixture is torn down.
class PreferenceExchangeTest : public StandInViewTest {
protected:
    // A field that a test does not set itself has the value SetDefaults left, such as the line
    // width 1.0 and the frame size 64 expected below.
    void SetUp() override { SetDefaults(context_); }
    void TearDown() override {
        // Released here because members are destroyed only after TearDown has returned, which
        // would be after the base fixture's own teardown.
        values_.library.Release();
        StandInViewTest::TearDown();
    }
    // TRUE for save writes the fields to the store. FALSE reads them, except that a section not
    // stored yet is first written with the current fields. With callout set, the mode's values go
    // under "Pinnote" instead of "Annovex".
    HRESULT Exchange(MarkupModeContext& context, ManagerValues& values, BOOL save,
                     bool callout = false) {
        return ExchangeMarkupPreferences(context, callout, Bindings(), values.fields, folders_,
                                         save);
    }
    HRESULT Exchange(BOOL save, bool callout = false) {
        return Exchange(context_, values_, save, callout);
    }
    // Counts the logged setter calls of all the preference pages, since each page's name ends in
    // "Preferences". SelectSection, Commit and the getters do not match. The log keeps growing
    // during a test, so compare a count taken before a step with one taken after it.
    size_t Setters() {
        size_t count = 0;
        for (const std::string& line : host_.Log().Lines()) {
            count += line.find("Preferences.Set") != std::string::npos ? 1u : 0u;
        }
        return count;
    }

    // Paths in the order the exchange asked for them; empty as long as no default library folder
    // was needed.
    std::vector<std::string> madeFolders_;
    // The first callback names the default library folder, the second is called for each folder to
    // make and only notes its path.
    LibraryFolders folders_{
        [] { return CZELString("C:\\Documents\\SymbolLibrary"); },
        [this](const CZELString& folder) { madeFolders_.push_back(std::string(folder)); }};
    MarkupModeContext context_;
    ManagerValues values_;
};

TEST_F(PreferenceExchangeTest, ANewStoreGetsTheDefaultsAndALaterLoadOnlyReads) {
    ASSERT_EQ(Exchange(FALSE), S_OK);
    EXPECT_TRUE(context_.prefsLoaded);
    auto& store = host_.Preferences();
    // Stored returns null for a section that nothing has written, so each pointer is asserted
    // before its values are read.
    const host::LineValues* line = store.Line().Stored("Annovex");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, 1.0f);
    EXPECT_EQ(line->unitWidth, 0.01f);
    EXPECT_EQ(line->pattern, 0xFFFF);
    const host::FillValues* fill = store.Fill().Stored("Annovex");
    ASSERT_NE(fill, nullptr);
    // A colour channel is stored as a float, the byte times 0.003921569 (about 1/255), so 128
    // becomes about 0.502.
    EXPECT_EQ(fill->colour.blue, 128 * 0.003921569f);
    EXPECT_EQ(fill->filled, 1);
    const host::FontValues* font = store.Font().Stored("Annovex");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, std::string(context_.fontFace));
    const host::TextFrameValues* frame = store.TextFrame().Stored("Annovex");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->shape, 1);
    EXPECT_EQ(frame->sizeMode, 1);
    EXPECT_EQ(frame->size1, 64.0f);
    const host::CalloutValues* callout = store.Callout().Stored("Pinnote");
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->nextAlphaId, "A");
    EXPECT_EQ(callout->values[4], 1);
    const host::SymbolLibraryValues* symbols = store.SymbolLibrary().Stored("Pinnote");
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->values[0], 3);
    EXPECT_EQ(symbols->extents[2], 7.0f);
    // The callout flag was false, so the line values went under "Annovex" alone.
    EXPECT_EQ(store.Line().Stored("Pinnote"), nullptr);
    EXPECT_THAT(madeFolders_, IsEmpty());  // writing stores no library location yet

    // A second manager's load only reads, and gets what the first stored.
    const size_t setters = Setters();
    MarkupModeContext second;
    SetDefaults(second);
    // The width 9 and the symbol 8 differ from the stored 1 and 3, so the checks below pass only
    // if the load really replaced them.
    second.lineWidth = 9.0f;
    ManagerValues secondValues;
    secondValues.symbols[0] = 8;
    ASSERT_EQ(Exchange(second, secondValues, FALSE), S_OK);
    EXPECT_EQ(second.lineWidth, 1.0f);
    EXPECT_EQ(secondValues.symbols[0], 3);  // read too: a stored choice survives a new manager
    EXPECT_TRUE(second.prefsLoaded);
    // The one write of the read: the library location made in the default folder.
    EXPECT_EQ(Setters(), setters + 1);
    // The order matters: the parent folder has to be made before its Images subfolder.
    EXPECT_THAT(madeFolders_, ElementsAre("C:\\Documents\\SymbolLibrary",
                                          "C:\\Documents\\SymbolLibrary\\Images"));
    ASSERT_NE(secondValues.library, nullptr);
    EXPECT_EQ(std::string(secondValues.folder), "C:\\Documents\\SymbolLibrary");
    // What is stored is the path the library object itself reports, so the next load can find the
    // same library.
    EXPECT_EQ(store.SymbolLibrary().StoredValues("Pinnote").location,
              std::string(MkGetLocalCopyPath(secondValues.library)));
    // TearDown releases only the fixture's values_, so a test with its own ManagerValues releases
    // that library itself.
    secondValues.library.Release();
}

TEST_F(PreferenceExchangeTest, TheLineAndTheEdgeEachKeepTheirOwnStroke) {
    struct Stroke {
        COLORREF colour;
        FLOAT width, unitWidth;
        LONG unit, style, factor;
        USHORT pattern;
    };
    // Every field differs between the two strokes, and the numbers within a stroke differ from
    // each other too. A value that lands in the wrong page or the wrong field therefore fails a
    // check.
    const Stroke line{RGB(255, 0, 255), 2.5f, 0.25f, 1, 3, 2, 0x0F0F};
    const Stroke edge{RGB(0, 255, 0), 4.0f, 0.5f, 2, 1, 5, 0x3333};
    context_.lineColor = line.colour;
    context_.lineWidth = line.width;
    context_.lineUnitWidth = line.unitWidth;
    context_.lineWidthUnit = line.unit;
    context_.lineStyle = line.style;
    context_.lineStippleFactor = line.factor;
    context_.lineStipplePattern = line.pattern;
    context_.edgeColor = edge.colour;
    context_.edgeWidth = edge.width;
    context_.edgeUnitWidth = edge.unitWidth;
    context_.edgeWidthUnit = edge.unit;
    context_.edgeStyle = edge.style;
    context_.edgeStippleFactor = edge.factor;
    context_.edgeStipplePattern = edge.pattern;
    ASSERT_EQ(Exchange(TRUE), S_OK);
    // The colour is left out here because the store holds it as floats; the read-back below
    // compares it as a COLORREF.
    const auto stored = [](const host::LineValues& values, const Stroke& s) {
        EXPECT_EQ(values.width, s.width);
        EXPECT_EQ(values.unitWidth, s.unitWidth);
        EXPECT_EQ(values.unit, s.unit);
        EXPECT_EQ(values.style, s.style);
        EXPECT_EQ(values.factor, s.factor);
        EXPECT_EQ(values.pattern, s.pattern);
    };
    stored(host_.Preferences().Line().StoredValues("Annovex"), line);
    stored(host_.Preferences().Edge().StoredValues("Annovex"), edge);

    // A new manager reads each stroke back into its own fields.
    MarkupModeContext read;
    // Starting from the defaults, a field the load skipped would keep its default instead of
    // taking the stroke's value.
    SetDefaults(read);
    ManagerValues readValues;
    ASSERT_EQ(Exchange(read, readValues, FALSE), S_OK);
    readValues.library.Release();
    EXPECT_EQ(read.lineColor, line.colour);
    EXPECT_EQ(read.lineWidth, line.width);
    EXPECT_EQ(read.lineUnitWidth, line.unitWidth);
    EXPECT_EQ(read.lineWidthUnit, line.unit);
    EXPECT_EQ(read.lineStyle, line.style);
    EXPECT_EQ(read.lineStippleFactor, line.factor);
    EXPECT_EQ(read.lineStipplePattern, line.pattern);
    EXPECT_EQ(read.edgeColor, edge.colour);
    EXPECT_EQ(read.edgeWidth, edge.width);
    EXPECT_EQ(read.edgeUnitWidth, edge.unitWidth);
    EXPECT_EQ(read.edgeWidthUnit, edge.unit);
    EXPECT_EQ(read.edgeStyle, edge.style);
    EXPECT_EQ(read.edgeStippleFactor, edge.factor);
    EXPECT_EQ(read.edgeStipplePattern, edge.pattern);
}

TEST_F(PreferenceExchangeTest, EachContextUsesItsSectionAndCalloutValuesStayUnderPinnote) {
    ASSERT_EQ(Exchange(TRUE), S_OK);
    std::vector<std::string> sections;
    for (const std::string& line : host_.Log().Lines()) {
        if (line.find(".SelectSection(") != std::string::npos) {
            sections.push_back(line);
        }
    }
    // ElementsAre fixes the number and the order as well: one selection for each category, line
    // first and symbol library last. The lines were collected before the second exchange, which
    // adds its own selections to the log.
    EXPECT_THAT(sections, ElementsAre("LinePreferences.SelectSection(\"Annovex\")",
                                      "EdgePreferences.SelectSection(\"Annovex\")",
                                      "FillPreferences.SelectSection(\"Annovex\")",
                                      "FontPreferences.SelectSection(\"Annovex\")",
                                      "TextFramePreferences.SelectSection(\"Annovex\")",
                                      "CalloutPreferences.SelectSection(\"Pinnote\")",
                                      "SymbolLibraryPreferences.SelectSection(\"Pinnote\")"));
    // The callout context's values go under "Pinnote" whatever the active mode.
    ASSERT_EQ(Exchange(TRUE, true), S_OK);
    EXPECT_NE(host_.Preferences().Line().Stored("Pinnote"), nullptr);
    // The callout values are committed through the text-frame page.
    EXPECT_THAT(host_.Log().Lines(), Contains("TextFramePreferences.Commit()"));
}

TEST_F(PreferenceExchangeTest, AnEntryCheckThatFailsOtherwiseCountsAsAStoredSection) {
    // Only the answer that the entry is missing makes a load write the section. Any other failure
    // of the check is taken as an existing section, so values that may be there are not
    // overwritten, and the load still returns S_OK.
    host_.Faults().Fail("LinePreferences.EntryExists(", E_ACCESSDENIED);
    context_.lineWidth = 3.0f;
    ASSERT_EQ(Exchange(FALSE), S_OK);
    // Read, not written: the getters found nothing and the width stayed.
    EXPECT_EQ(host_.Preferences().Line().Stored("Annovex"), nullptr);
    EXPECT_EQ(context_.lineWidth, 3.0f);
}

TEST_F(PreferenceExchangeTest, ACategoryThatCannotBeOpenedStopsTheExchange) {
    // The fault hits after the line and edge pages are done and before the font page. Nothing is
    // rolled back: the two written sections stay, the rest are not reached, and prefsLoaded
    // remains false.
    host_.Faults().Fail("PreferenceService.GetCategory(1, 2", E_OUTOFMEMORY);
    EXPECT_EQ(Exchange(FALSE), E_OUTOFMEMORY);
    EXPECT_NE(host_.Preferences().Line().Stored("Annovex"), nullptr);
    EXPECT_NE(host_.Preferences().Edge().Stored("Annovex"), nullptr);
    EXPECT_EQ(host_.Preferences().Font().Stored("Annovex"), nullptr);
    EXPECT_FALSE(context_.prefsLoaded);
    // A symbol-library call that fails ends it too, with the flag unset.
    host_.Faults().Fail("SymbolLibraryPreferences.SetSymbolValue2(", E_FAIL);
    // E_FAIL instead of E_OUTOFMEMORY shows that the earlier category fault no longer applies and
    // that this exchange got as far as the symbol library, the last category.
    EXPECT_EQ(Exchange(TRUE), E_FAIL);
    EXPECT_FALSE(context_.prefsLoaded);

    // A second host made without the preference service. The bindings carry its broker and three
    // null pointers, and the exchange has to return E_FAIL with no more than that.
    host::StandInHost idle(host::StandInHost::Services{}.Without(hostapi::CLSID_PreferenceService),
                           0);
    ViewBindings none{&idle.Broker(), nullptr, nullptr, nullptr};
    EXPECT_EQ(ExchangeMarkupPreferences(context_, false, none, values_.fields, folders_, FALSE),
              E_FAIL);
}

TEST_F(PreferenceExchangeTest, StoredValuesComeInAsTheStoreHasThem) {
    // Every section is stored beforehand, because a load would otherwise write a missing one from
    // the context instead of reading it.
    auto& store = host_.Preferences();
    host::LineValues& line = store.Line().Store("Annovex");
    line.colour = {0.5f, 1.0f, 0.0f};
    // The stored sizes are codes that the load turns into extents: start size 1 becomes width 6
    // and length 11, end size 2 becomes width 8 and length 14.
    line.startSize = 1;
    line.endSize = 2;
    // No values are set for the edge; creating the section is enough to have it read.
    store.Edge().Store("Annovex");
    store.Fill().Store("Annovex").filled = 0;
    store.Font().Store("Annovex").face = std::string(300, 'x');
    store.TextFrame().Store("Annovex").attributeFilter = u"Weight";
    store.Callout().Store("Pinnote").nextAlphaId = "QZ";
    // With a location already stored, the load takes its folder from there and makes no default
    // folders.
    store.SymbolLibrary().Store("Pinnote").location = "C:\\Library";
    ASSERT_EQ(Exchange(FALSE), S_OK);
    // Red 0.5 gives 127 (7F), green 1.0 gives 255 (FF) and blue 0 gives 0. A COLORREF keeps red in
    // the lowest byte, hence 0x0000FF7F.
    EXPECT_EQ(context_.lineColor, 0x0000FF7Fu);  // 0.5 truncates to 127
    // The decoration extents are the page's, not the context's size table.
    EXPECT_EQ(context_.lineStartWidth, 6);
    EXPECT_EQ(context_.lineStartLength, 11);
    EXPECT_EQ(context_.lineEndWidth, 8);
    EXPECT_EQ(context_.lineEndLength, 14);
    EXPECT_EQ(context_.fillMode, ANNOVEX_WIREFRAME);
    // The 300 characters stored come in cut to 255, the same limit that the write below keeps.
    EXPECT_EQ(std::strlen(context_.fontFace), 255u);
    EXPECT_EQ(std::string(context_.currentAttribute), "Weight");
    EXPECT_EQ(std::string(values_.alphaId), "QZ");
    EXPECT_EQ(std::string(values_.folder), "C:\\Library");
    EXPECT_THAT(madeFolders_, IsEmpty());

    // A face longer than the page takes is written cut to 255 characters.
    context_.fontFace = std::string(400, 'y').c_str();
    ASSERT_EQ(Exchange(TRUE), S_OK);
    EXPECT_EQ(store.Font().StoredValues("Annovex").face, std::string(255, 'y'));
}

TEST_F(PreferenceExchangeTest, AnAlphaIdThatCannotBeReadWholeLeavesTheManagersId) {
    // The reference stays on the stored entry, so each change made through it is what the next
    // load reads.
    host::CalloutValues& callout = host_.Preferences().Callout().Store("Pinnote");
    callout.nextAlphaId = "QZ";
    // The text goes on to "ptr" so that the fault meets a call that passes a pointer as its first
    // argument. The load as a whole still succeeds.
    host_.Faults().Fail("CalloutPreferences.GetNextAlphaId(ptr", E_ACCESSDENIED);
    ASSERT_EQ(Exchange(FALSE), S_OK);
    EXPECT_EQ(std::string(values_.alphaId), "A") << "the id's read failed";
    // 0x10000 is 65536 characters, one more than a 16-bit count can hold. The id is not taken in
    // part; the manager keeps "A".
    callout.nextAlphaId = std::string(0x10000, 'Q');
    ASSERT_EQ(Exchange(FALSE), S_OK);
    EXPECT_EQ(std::string(values_.alphaId), "A") << "an id longer than a page gives";
    // An empty id is an id the page gives.
    callout.nextAlphaId.clear();
    ASSERT_EQ(Exchange(FALSE), S_OK);
    EXPECT_EQ(std::string(values_.alphaId), "");
}

TEST_F(PreferenceExchangeTest, LengthsAreStoredInTheUnitStoredWithThemAndComeBack) {
    // In lengths: the view's current unit (points, a pixel is three quarters of one) is taken
    // and the frame sizes and symbol extents go out in it.
    Settings().ChangeUnits(1, hostapi::view_unit::kPoints);
    ASSERT_EQ(Exchange(TRUE), S_OK);
    const host::TextFrameValues* frame = host_.Preferences().TextFrame().Stored("Annovex");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sizeUnit, hostapi::view_unit::kPoints);
    // The 64 pixels at three quarters of a point each give 64 * 0.75 = 48. The unit is stored
    // beside the value because a load needs it to convert back.
    EXPECT_EQ(frame->size1, 48.0f);
    EXPECT_EQ(frame->unitsMode, 1);
    const host::SymbolLibraryValues* symbols =
        host_.Preferences().SymbolLibrary().Stored("Pinnote");
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->extentUnit, hostapi::view_unit::kPoints);
    EXPECT_EQ(symbols->extents[0], 48.0f);
    EXPECT_EQ(context_.frameSize1, 64.0f);  // kept in unit 0

    // Read back: the sizes return to unit 0 unchanged.
    context_.frameSize1 = 0.0f;
    // The frame size was set to zero first, so 64 can only come from the store: 48 points / 0.75 =
    // 64 pixels.
    ASSERT_EQ(Exchange(FALSE), S_OK);
    EXPECT_EQ(context_.frameSize1, 64.0f);
    EXPECT_EQ(values_.extents[0], 64.0f);

    // In pixels with a unit already chosen, the values still go out in that unit, so a later
    // read does not convert them twice.
    Settings().ChangeUnits(0, hostapi::view_unit::kPoints);
    MarkupModeContext pixels;
    SetDefaults(pixels);
    // The view's unit is still points, but the unit chosen in the context wins over it.
    pixels.frameSizeUnit = hostapi::view_unit::kInches;
    pixels.frameSizeUnitSet = TRUE;
    ManagerValues pixelValues;
    ASSERT_EQ(Exchange(pixels, pixelValues, TRUE), S_OK);
    // At 96 pixels to the inch, 64 pixels are stored as 64 / 96, about 0.667 inches. The load
    // below multiplies back to 64.
    EXPECT_EQ(host_.Preferences().TextFrame().StoredValues("Annovex").size1, 64.0f / 96.0f);
    EXPECT_EQ(host_.Preferences().TextFrame().StoredValues("Annovex").sizeUnit,
              hostapi::view_unit::kInches);
    EXPECT_EQ(pixels.frameSizeMode, 1);
    ASSERT_EQ(Exchange(pixels, pixelValues, FALSE), S_OK);
    EXPECT_EQ(pixels.frameSize1, 64.0f);
    pixelValues.library.Release();
}

}  // namespace
}  // namespace tools_testing
