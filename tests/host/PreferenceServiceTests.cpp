// The stand-in preference store: categories by number, values kept per section, EntryExists
// failing for a section that holds nothing, two-call getters, and a failure planned per call.
#include "host/PreferenceService.h"

#include <cstring>

#include "tests/host/support/HostTestSupport.h"
#include "tests/support/TempFolder.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class PreferenceServiceTests : public HostTest {
protected:
    // Opens a category by number, selects the section and returns the category's own page
    // interface, which the caller releases. Page has to fit the number: the tests pair 0 with
    // lines, 1 with edges, 3 with fonts, 7 with text frames, 8 with callouts and 9 with symbol
    // libraries. The selected section stays in force after the category pointer is released.
    template <class Page>
    Page* Open(LONG category, const char16_t* section) {
        IPreferenceCategory* object = nullptr;
        EXPECT_EQ(host_.Preferences().GetCategory(1, category, &object), S_OK);
        EXPECT_EQ(object->SelectSection(section), S_OK);
        Page* page = nullptr;
        EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&page)), S_OK);
        object->Release();
        return page;
    }
};

TEST_F(PreferenceServiceTests, SectionsHoldNothingUntilASetterStoresInThem) {
    auto* line = Open<ILinePreferences>(0, u"Annovex");
    IPreferenceCategory* category = nullptr;
    // The general category interface of the same object. It is kept so that the section can be
    // switched later while line stays open.
    ASSERT_EQ(line->QueryInterface(IID_PPV_ARGS(&category)), S_OK);
    EXPECT_EQ(category->EntryExists(u"Annovex"), E_FAIL);
    // Values no colour would have, to show that a failed getter leaves the caller's variables
    // alone.
    FLOAT red = -1, green = -1, blue = -1;
    EXPECT_EQ(line->GetColor(&red, &green, &blue), E_FAIL);
    EXPECT_EQ(red, -1.0f);

    EXPECT_EQ(line->SetColor(1.0f, 0.5f, 0.0f), S_OK);
    // The pattern passed has a seventeenth bit set. Only the low 16 are kept, so 0x1AAAA reads
    // back as 0xAAAA.
    EXPECT_EQ(line->SetStyle(2, 4, 0x1AAAA), S_OK);
    EXPECT_EQ(line->Commit(), S_OK);
    EXPECT_EQ(category->EntryExists(u"Annovex"), S_OK);
    EXPECT_EQ(category->EntryExists(u"Pinnote"), E_FAIL);
    EXPECT_EQ(line->GetColor(&red, &green, &blue), S_OK);
    EXPECT_EQ(green, 0.5f);
    LONG style = 0, factor = 0;
    USHORT pattern = 0;
    EXPECT_EQ(line->GetStyle(&style, &factor, &pattern), S_OK);
    EXPECT_EQ(pattern, 0xAAAA);  // the pattern is 16 bits

    // Another section of the same category keeps its own values.
    ASSERT_EQ(category->SelectSection(u"Pinnote"), S_OK);
    // The switch through category also changes what line reads, since both pointers work on one
    // selected section.
    EXPECT_EQ(line->GetColor(&red, &green, &blue), E_FAIL);
    const LineValues* stored = host_.Preferences().Line().Stored("Annovex");
    ASSERT_NE(stored, nullptr);
    const Rgb colour = stored->colour;
    EXPECT_EQ(colour, (Rgb{1.0f, 0.5f, 0.0f}));
    // Selecting a section and reading from it must not create it; the store still has nothing
    // under this name.
    EXPECT_EQ(host_.Preferences().Line().Stored("Pinnote"), nullptr);
    category->Release();
    line->Release();

    IPreferenceCategory* none = nullptr;
    EXPECT_EQ(host_.Preferences().GetCategory(1, 4, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
}

// The length reported leaves out the terminator, but the room offered must include it: "Weight"
// reports 6, a buffer of 6 is refused and one of 7 works. The node service's name getter differs,
// as its length counts the terminator.
TEST_F(PreferenceServiceTests, TextGettersFollowTheTwoCallForm) {
    auto* frame = Open<ITextFramePreferences>(7, u"Annovex");
    ASSERT_EQ(frame->SetAttributeFilter(u"Weight"), S_OK);
    ULONG length = 0;
    ASSERT_EQ(frame->GetAttributeFilter(&length, nullptr), S_OK);
    EXPECT_EQ(length, 6u);
    WCHAR filter[7] = {};
    length = 6;
    EXPECT_EQ(frame->GetAttributeFilter(&length, filter), E_INVALIDARG);
    length = 7;
    ASSERT_EQ(frame->GetAttributeFilter(&length, filter), S_OK);
    EXPECT_EQ(std::u16string(filter), u"Weight");
    frame->Release();

    auto* callout = Open<ICalloutPreferences>(8, u"Pinnote");
    ASSERT_EQ(callout->SetNextAlphaId("AB"), S_OK);
    ASSERT_EQ(callout->GetNextAlphaId(&length, nullptr), S_OK);
    EXPECT_EQ(length, 2u);
    char id[3] = {};
    length = 3;
    ASSERT_EQ(callout->GetNextAlphaId(&length, id), S_OK);
    EXPECT_STREQ(id, "AB");
    callout->Release();

    auto* font = Open<IFontPreferences>(3, u"Annovex");
    const std::string longFace(300, 'x');
    ASSERT_EQ(font->SetFaceName(longFace.c_str()), S_OK);
    // GetFaceName takes no length, so the buffer size is fixed by convention. The 300 characters
    // stored come back cut to 255 and a terminator, which just fills 256.
    char face[256];
    // Filled with a letter, so the terminator that strlen finds has to come from the call and not
    // from an array of zeros.
    std::memset(face, 'z', sizeof face);
    ASSERT_EQ(font->GetFaceName(face), S_OK);
    EXPECT_EQ(std::strlen(face), 255u);
    font->Release();
}

TEST_F(PreferenceServiceTests, TheLibraryLocationComesBackAsAMonikerOfTheSameFolder) {
    TempFolder folder;
    auto* symbols = Open<ISymbolLibraryPreferences>(9, u"Pinnote");
    IZELDataMoniker* location = nullptr;
    // Never set and set to null are different states: the first fails, while the second succeeds
    // and gives a null pointer.
    EXPECT_EQ(symbols->GetLibraryLocation(&location), E_FAIL);
    ASSERT_EQ(symbols->SetLibraryLocation(nullptr), S_OK);
    ASSERT_EQ(symbols->GetLibraryLocation(&location), S_OK);
    EXPECT_EQ(location, nullptr);
    IZELDataMoniker* given = nullptr;
    ASSERT_EQ(MkCreateMoniker(folder.Path().c_str(), &given), S_OK);
    ASSERT_EQ(symbols->SetLibraryLocation(given), S_OK);
    ASSERT_EQ(symbols->GetLibraryLocation(&location), S_OK);
    ASSERT_NE(location, nullptr);
    // The paths are compared and not the pointers, because the store may answer with another
    // moniker for the same folder.
    EXPECT_EQ(std::string(MkGetLocalCopyPath(location)), std::string(MkGetLocalCopyPath(given)));
    location->Release();
    given->Release();
    symbols->Release();
}

TEST_F(PreferenceServiceTests, EachCallIsLoggedAndCanBePlannedToFail) {
    host_.Faults().Fail("PreferenceService.GetCategory(1, 2", E_ACCESSDENIED);
    IPreferenceCategory* fill = nullptr;
    EXPECT_EQ(host_.Preferences().GetCategory(1, 2, &fill), E_ACCESSDENIED);
    EXPECT_EQ(fill, nullptr);

    auto* edge = Open<IEdgePreferences>(1, u"Pinnote");
    // Planned only after Open, which has already selected the section, so the fault meets the
    // setter and nothing before it.
    host_.Faults().Fail("EdgePreferences.SetWidth(", E_FAIL);
    EXPECT_EQ(edge->SetWidth(3.0f), E_FAIL);
    // A setter that was planned to fail stores nothing, so the section still does not exist.
    EXPECT_EQ(host_.Preferences().Edge().Stored("Pinnote"), nullptr);
    edge->Release();
    // SelectSection is in the list because Open called it on the same page. The GetCategory calls
    // are logged under the service's name and do not match this beginning.
    EXPECT_THAT(host_.Log().LinesOf("EdgePreferences."),
                ElementsAre("EdgePreferences.SelectSection(\"Pinnote\")",
                            "EdgePreferences.SetWidth(3) -> E_FAIL"));
}

}  // namespace
}  // namespace host::testing
