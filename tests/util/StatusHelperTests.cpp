// The status helper: reset, replace, and new text put before the old with two blanks.
#include <gtest/gtest.h>

#include "module/util/StatusHelper.h"

namespace {

TEST(StatusHelperTests, ResetSetAndAddBuildTheText) {
    CStatusHelper status;
    status.SetStatus(CZELString("A"));
    status.AddStatus(CString("B"));
    EXPECT_STREQ(status.GetStatus(), "B  A");
    status.AddStatus(CString(""));
    EXPECT_STREQ(status.GetStatus(), "  B  A");

    status.Reset(static_cast<CStatusHelper::DefaultStatus>(7));
    EXPECT_STREQ(status.GetStatus(), "");
    EXPECT_EQ(status.GetDefaultStatus(), 7);

    status.AddStatus(CString("only"));  // onto an empty text the blanks still follow
    EXPECT_STREQ(status.GetStatus(), "only  ");
    status.SetStatus(CZELString("replaced"));
    EXPECT_STREQ(status.GetStatus(), "replaced");
    status.AddStatus(status.GetStatus());  // its own text
    EXPECT_STREQ(status.GetStatus(), "replaced  replaced");
    EXPECT_EQ(status.GetDefaultStatus(), 7);
}

}  // namespace
