// The view-settings sink: a change of the view's units carries the current context's line and
// outline widths into their unit widths while the widths are newer (the stale flag), and the
// unit widths back into the widths otherwise; a conversion that fails changes nothing.
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/ViewServicesDouble.h"

namespace markup_testing {
namespace {

class ViewSettingsTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        view_ = host_.OpenView();
        host_.Broker().AddObject(view_, viewServices_.Identity());
    }
    void TearDown() override {
        if (manager_) {
            manager_->NotifyObjDestroy();
        }
        MarkupManagerTest::TearDown();
    }
    MarkupModeContext& Context() { return object_->CurrentContext(); }

    ULONG view_ = 0;
    ViewDouble viewServices_{host_.Context()};
};

TEST_F(ViewSettingsTest, WidthsAndUnitWidthsFollowEachOther) {
    struct Case {
        const char* name;
        LONG unitsEnabledAtBinding;  // 1 clears the stale flag once at binding
        const char* failingCall;
        BOOL staleAfter;
        float lineWidth, lineUnitWidth, edgeWidth, edgeUnitWidth;  // after the change
    };
    // Before each change: widths 1.5 and 2 in the drawing unit, unit widths 40 and 70 in unit
    // 1; the view's unit 1 is ten drawing units.
    const Case cases[] = {
        {"stale widths make the unit widths", 0, nullptr, FALSE, 1.5f, 15.0f, 2.0f, 20.0f},
        {"fresh unit widths make the widths", 1, nullptr, FALSE, 4.0f, 40.0f, 7.0f, 70.0f},
        {"a failed stale conversion keeps the flag", 0, "View3D.ConvertWidth(1.5", TRUE, 1.5f,
         40.0f, 2.0f, 20.0f},
        {"a failed conversion back keeps the width", 1, "View3D.ConvertWidth(70", FALSE, 4.0f,
         40.0f, 2.0f, 70.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewServices_.unitsEnabled = c.unitsEnabledAtBinding;
        MakeBoundManager(view_);
        ASSERT_EQ(manager_->NotifyObjCreate(), S_OK);
        EXPECT_EQ(Context().unitWidthsStale, c.unitsEnabledAtBinding == 0 ? TRUE : FALSE);
        Context().lineWidth = 1.5f;
        Context().edgeWidth = 2.0f;
        Context().lineUnitWidth = 40.0f;
        Context().edgeUnitWidth = 70.0f;
        if (c.failingCall != nullptr) {
            host_.Faults().Fail(c.failingCall, E_FAIL);
        }

        EXPECT_EQ(viewServices_.ChangeSettings({1, 1}), S_OK);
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
    viewServices_.unitsEnabled = 1;
    MakeBoundManager(view_);
    ASSERT_EQ(manager_->NotifyObjCreate(), S_OK);
    ASSERT_EQ(Context().unitWidthsStale, FALSE);
    EXPECT_EQ(As<IMarkupSettings>()->SetLineWidth(2.5f), S_OK);
    EXPECT_EQ(viewServices_.ChangeSettings({1, 1}), S_OK);
    EXPECT_FLOAT_EQ(Context().lineUnitWidth, 25.0f);
    EXPECT_FLOAT_EQ(Context().edgeUnitWidth, 10.0f);
    EXPECT_EQ(Context().unitWidthsStale, FALSE);
}

}  // namespace
}  // namespace markup_testing
