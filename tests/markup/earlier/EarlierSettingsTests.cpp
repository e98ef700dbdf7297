// The settings interfaces as the earlier edition answers them: its line-end decorations are the
// two arrows, so a higher style is stored as 0; everything else is the current edition's.
#include <gtest/gtest.h>

#include "tests/markup/support/TwoModeSettings.h"

namespace {

TEST(EarlierEditionSettings, LineEndStylesAboveTheArrowsAreStoredAsZero) {
    SettingsFixture f;
    ASSERT_NE(f.object, nullptr);
    const struct {
        LONG set;
        LONG stored;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}, {5, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        LONG start = -9, end = -9;
        ASSERT_EQ(f.lineEnds->SetLineStartStyle(c.set), S_OK);
        ASSERT_EQ(f.lineEnds->SetLineEndStyle(c.set), S_OK);
        ASSERT_EQ(f.query->GetLineStartStyle(&start), S_OK);
        ASSERT_EQ(f.query->GetLineEndStyle(&end), S_OK);
        EXPECT_EQ(start, c.stored);
        EXPECT_EQ(end, c.stored);
    }
    // The size codes keep their whole table.
    ASSERT_EQ(f.lineEnds->SetLineStartSize(8), S_OK);
    EXPECT_EQ(f.object->markupContext.lineStartLength, 12);
}

}  // namespace
