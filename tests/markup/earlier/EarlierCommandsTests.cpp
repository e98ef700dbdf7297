// The earlier edition's markup manager takes its own command ids: its markup-mode button shows
// the tool set and its shape commands choose the shape; the current edition's ids and the
// callout commands it lacks do nothing.
#include "tests/markup/support/MarkupManagerFixture.h"

namespace markup_testing {
namespace {

class EarlierCommandTest : public ViewManagerTest {
protected:
    ULONG Gui() {
        ULONG gui = 0;
        manager_->GetGUIState(&gui);
        return gui;
    }
    annotationType Shape() {
        annotationType shape = ANNOVEX_SELECT;
        manager_->GetShapeToDrawMode(&shape);
        return shape;
    }
};

TEST_F(EarlierCommandTest, TheEarlierIdsDriveTheToolSetAndTheShapes) {
    // The current edition's markup button, line and callout ids are not this edition's.
    for (ULONG id : {147u, 148u, 239u, 1000u}) {
        EXPECT_EQ(manager_->HandleMenuCommand(id), S_OK);
    }
    EXPECT_EQ(Gui(), 0u);
    EXPECT_EQ(Shape(), ANNOVEX_SELECT);

    moduleManager_->toolStates[ANNOVEX_LINE] = 1;
    EXPECT_EQ(manager_->HandleMenuCommand(32768), S_OK);
    EXPECT_EQ(Gui(), kGuiToolsShown);
    EXPECT_EQ(manager_->HandleMenuCommand(32776), S_OK);
    EXPECT_EQ(Shape(), ANNOVEX_LINE);
    EXPECT_EQ(host_.ViewOf(view_).view.EventSinkCount(), 1u);
    EXPECT_EQ(manager_->HandleMenuCommand(32784), S_OK);
    EXPECT_EQ(Shape(), ANNOVEX_ELLIPSE);
    EXPECT_EQ(host_.ViewOf(view_).view.EventSinkCount(), 0u) << "the ellipse is not chosen";
    EXPECT_EQ(manager_->HandleMenuCommand(32768), S_OK);
    EXPECT_EQ(Gui(), 0u);
    EXPECT_FALSE(object_->CalloutContextIsCurrent());
}

}  // namespace
}  // namespace markup_testing
