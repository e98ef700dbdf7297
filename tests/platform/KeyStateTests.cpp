// The key table the host program and tests press keys in: held and toggle bits as GetKeyState
// answers them, and the generic Shift, Control and Alt keys following either side.
#include "platform/user/KeyState.h"

#include <gtest/gtest.h>

#include "platform/user/Messages.h"

namespace {

class KeyStateTests : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyState(); }
    void TearDown() override { ResetKeyState(); }
};

TEST_F(KeyStateTests, HeldKeysAreNegativeAndPressesToggle) {
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    SetKeyDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
    SetKeyDown(VK_SHIFT, true);  // a repeat is no new press
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 1);  // up, still toggled
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    SetKeyDown(VK_SHIFT, true);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(KeyStateTests, GenericKeysFollowEitherSide) {
    struct Case {
        int left;
        int right;
        int generic;
    };
    const Case cases[] = {{VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
                          {VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
                          {VK_LMENU, VK_RMENU, VK_MENU}};
    for (const Case& c : cases) {
        SetKeyDown(c.left, true);
        SetKeyDown(c.right, true);
        SetKeyDown(c.left, false);
        EXPECT_LT(GetKeyState(c.generic), 0) << c.generic;  // the right one still holds it
        SetKeyDown(c.right, false);
        EXPECT_GE(GetKeyState(c.generic), 0) << c.generic;
    }
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(KeyStateTests, CodesOutsideTheTableAreIgnored) {
    for (const int code : {-1, 0, 255, 256, 100000}) {
        SetKeyDown(code, true);
        EXPECT_EQ(GetKeyState(code), 0) << code;
        EXPECT_EQ(GetAsyncKeyState(code), 0) << code;
    }
}

}  // namespace
