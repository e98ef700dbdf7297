// The host's settings calls on the module manager, answered by the active view's own markup
// manager: they act on that view's current mode context, each view keeps its own values, and
// each edition keeps its own rules.
#include "hostapi/module/MarkupSettings.h"
#include "tests/module/support/ModuleManagerFixture.h"

namespace module_testing {
namespace {

class ModuleManagerSettingsTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        UseRealManager();
    }
};

TEST_P(ModuleManagerSettingsTests, SettingsActOnTheActiveViewsCurrentContext) {
    Start();
    const ULONG first = OpenView();
    {
        CComPtr<IMarkupSettings> settings = As<IMarkupSettings>();
        CComPtr<ILineEndSettings> lineEnds = As<ILineEndSettings>();
        CComPtr<IMarkupSettingsQuery> query = As<IMarkupSettingsQuery>();
        ASSERT_TRUE(settings && lineEnds && query);

        ASSERT_EQ(settings->SetLineColor(255.9f, -1.0f, 300.0f), S_OK);
        ASSERT_EQ(lineEnds->SetLineEndStyle(5), S_OK);
        FLOAT red = 0, green = 0, blue = 0;
        ASSERT_EQ(query->GetLineColor(&red, &green, &blue), S_OK);
        EXPECT_EQ(red, 255.0f);
        EXPECT_EQ(green, 255.0f);
        EXPECT_EQ(blue, 44.0f);
        LONG style = -1;
        ASSERT_EQ(query->GetLineEndStyle(&style), S_OK);
        EXPECT_EQ(style, Current() ? 5 : 0) << "the earlier edition draws the two arrows only";
        EXPECT_EQ(query->GetLineStyle(nullptr), E_POINTER);

        // A second view starts from the defaults; the first keeps its values.
        OpenView();
        ASSERT_EQ(query->GetLineColor(&red, &green, &blue), S_OK);
        EXPECT_EQ(red + green + blue, 0.0f);
        link_->ViewActivated(first);
        ASSERT_EQ(query->GetLineColor(&red, &green, &blue), S_OK);
        EXPECT_EQ(blue, 44.0f);
    }
    // Preference synchronisation and the text frame style belong to the current edition.
    CComPtr<IPreferenceSync> sync;
    EXPECT_EQ(SUCCEEDED(module_manager_->QueryInterface(IID_PPV_ARGS(&sync))), Current());
    CComPtr<ITextFrameStyle> frameStyle;
    EXPECT_EQ(SUCCEEDED(module_manager_->QueryInterface(IID_PPV_ARGS(&frameStyle))), Current());
    if (frameStyle) {
        ASSERT_EQ(frameStyle->SetTextFrameStyle(-3), S_OK);
        LONG style = 0;
        ASSERT_EQ(frameStyle->GetTextFrameStyle(&style), S_OK);
        EXPECT_EQ(style, -3);
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerSettingsTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing
