// The view-settings sink: a change of the view's units carries the current context's line and
// outline widths into their unit widths while the widths are newer (the stale flag), and the
// unit widths back into the widths otherwise; a conversion that fails changes nothing.
#include "host/ViewServices.h"
#include "tests/markup/support/MarkupManagerFixture.h"

namespace markup_testing {
namespace {

class ViewSettingsTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        view_ = host_.OpenView();
    }
    void TearDown() override {
        CloseManagerView();
        MarkupManagerTest::TearDown();
    }
    MarkupModeContext& Context() { return object_->CurrentContext(); }
    host::ViewSettingsService& Settings() { return host_.ViewOf(view_).settings; }
};

TEST_F(ViewSettingsTest, WidthsAndUnitWidthsFollowEachOther) {
    // Unit 1 (millimetres) in the drawing unit (pixels).
    const float mm = host::ViewSettingsService::PixelsPerUnit(1);
    struct Case {
        const char* name;
        LONG unitsEnabledAtBinding;  // 1 clears the stale flag once at binding
        const char* failingCall;
        BOOL staleAfter;
        float lineWidth, lineUnitWidth, edgeWidth, edgeUnitWidth;  // after the change
    };
    // Before each change: widths 1.5 and 2 pixels, unit widths 4 and 7 millimetres.
    const Case cases[] = {
        {"stale widths make the unit widths", 0, nullptr, FALSE, 1.5f, 1.5f / mm, 2.0f, 2.0f / mm},
        {"fresh unit widths make the widths", 1, nullptr, FALSE, 4.0f * mm, 4.0f, 7.0f * mm, 7.0f},
        {"a failed stale conversion keeps the flag", 0, "View1.Settings.ConvertWidth(1.5", TRUE,
         1.5f, 4.0f, 2.0f, 2.0f / mm},
        {"a failed conversion back keeps the width", 1, "View1.Settings.ConvertWidth(7", FALSE,
         4.0f * mm, 4.0f, 2.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().ChangeUnits(c.unitsEnabledAtBinding, 1);
        CreateManagerOn(view_);
        EXPECT_EQ(Context().unitWidthsStale, c.unitsEnabledAtBinding == 0 ? TRUE : FALSE);
        Context().lineWidth = 1.5f;
        Context().edgeWidth = 2.0f;
        Context().lineUnitWidth = 4.0f;
        Context().edgeUnitWidth = 7.0f;
        if (c.failingCall != nullptr) {
            host_.Faults().Fail(c.failingCall, E_FAIL);
        }

        EXPECT_EQ(Settings().ChangeUnits(1, 1), S_OK);
        EXPECT_EQ(Context().unitWidthsStale, c.staleAfter);
        EXPECT_FLOAT_EQ(Context().lineWidth, c.lineWidth);
        EXPECT_FLOAT_EQ(Context().lineUnitWidth, c.lineUnitWidth);
        EXPECT_FLOAT_EQ(Context().edgeWidth, c.edgeWidth);
        EXPECT_FLOAT_EQ(Context().edgeUnitWidth, c.edgeUnitWidth);

        manager_->NotifyObjDestroy();
        ReleaseManager();
    }
}

// A width set through the manager's settings interface is newer than the unit widths: the next
// change carries it over, not the reverse.
TEST_F(ViewSettingsTest, WidthSetThroughTheSettingsInterfaceWins) {
    const float mm = host::ViewSettingsService::PixelsPerUnit(1);
    Settings().ChangeUnits(1, 1);
    CreateManagerOn(view_);
    ASSERT_EQ(Context().unitWidthsStale, FALSE);
    EXPECT_EQ(As<IMarkupSettings>()->SetLineWidth(2.5f), S_OK);
    EXPECT_EQ(Settings().ChangeUnits(1, 1), S_OK);
    EXPECT_FLOAT_EQ(Context().lineUnitWidth, 2.5f / mm);
    EXPECT_FLOAT_EQ(Context().edgeUnitWidth, 1.0f / mm);
    EXPECT_EQ(Context().unitWidthsStale, FALSE);
}

}  // namespace
}  // namespace markup_testing
