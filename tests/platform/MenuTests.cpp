// Menus as handles: items by position and by command (through sub-menus), states that answer
// what they were, removal against deletion of sub-menus, item information, and pop-up menus
// answered by the responder: the command returned or sent, grayed items never picked.
#include "platform/user/Menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "tests/support/TestWindows.h"

namespace {

// The symbol list's context menu: Delete, Copy To and Move To, and a sub-menu with two radio
// commands after a separator.
class MenuTests : public ::testing::Test {
protected:
    // The three menus nest: bar_ holds popup_, and popup_ holds sub_. The tests rely on the
    // positions in popup_: 0 Delete, 1 Copy To, 2 Move To (grayed from the start), 3 the separator
    // and 4 the sub-menu.
    void SetUp() override {
        bar_ = CreateMenu();
        popup_ = CreatePopupMenu();
        sub_ = CreatePopupMenu();
        AppendMenuA(popup_, MF_STRING, 1034, "&Delete\tDel");
        AppendMenuA(popup_, MF_STRING, 1035, "&Copy To Category...");
        AppendMenuA(popup_, MF_STRING | MF_GRAYED, 1036, "&Move To Category...");
        AppendMenuA(popup_, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(sub_, MF_STRING, 2001, "Large Icons");
        AppendMenuA(sub_, MF_STRING, 2002, "List");
        // With MF_POPUP the third argument is the sub-menu's handle, not a command. From here on
        // popup_ owns sub_, and the next line hands popup_ to the bar.
        AppendMenuA(popup_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub_), "&View");
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup_), "Symbols");
    }
    // Destroying the bar takes the menus still attached to it, so popup_ and sub_ need no call of
    // their own. The check is for the test that destroys the bar itself.
    void TearDown() override {
        if (IsMenu(bar_))
            DestroyMenu(bar_);
        // A responder set by a test captures that test's locals by reference, so it must not
        // outlive the test.
        SetPopupMenuResponder(nullptr);
    }
    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
    HMENU sub_ = nullptr;
};

TEST_F(MenuTests, ItemsByPositionAndByCommandThroughSubMenus) {
    EXPECT_EQ(GetMenuItemCount(popup_), 5);
    EXPECT_EQ(GetMenuItemID(popup_, 1), 1035u);
    EXPECT_EQ(GetMenuItemID(popup_, 3), 0u);                     // separator
    EXPECT_EQ(GetMenuItemID(popup_, 4), static_cast<UINT>(-1));  // sub-menu
    EXPECT_EQ(GetMenuItemID(popup_, 9), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(bar_, 0), popup_);
    EXPECT_EQ(GetSubMenu(popup_, 4), sub_);
    EXPECT_EQ(GetSubMenu(popup_, 0), nullptr);

    char text[64] = {};
    // The search by command starts at the bar and goes down through popup_ to sub_. The answer is
    // the length without the terminator, 4 for "List".
    EXPECT_EQ(GetMenuStringA(bar_, 2002, text, sizeof(text), MF_BYCOMMAND), 4);  // found below
    EXPECT_STREQ(text, "List");
    // Without a buffer the full length comes back: "&Delete" is 7, the tab 1 and "Del" 3, which
    // makes 11.
    EXPECT_EQ(GetMenuStringA(popup_, 0, nullptr, 0, MF_BYPOSITION), 11);
    // Four bytes hold three characters and the terminator, and the answer counts only the
    // characters copied.
    char cut[4] = {};
    EXPECT_EQ(GetMenuStringA(popup_, 0, cut, sizeof(cut), MF_BYPOSITION), 3);
    EXPECT_STREQ(cut, "&De");
    EXPECT_EQ(GetMenuStringA(popup_, 4444, text, sizeof(text), MF_BYCOMMAND), 0);

    // Inserting by command goes before that item, in whichever menu holds it.
    ASSERT_TRUE(InsertMenuA(bar_, 2002, MF_BYCOMMAND | MF_STRING, 2003, "Details"));
    // sub_ now reads Large Icons, Details, List, although the insertion was asked of the bar.
    EXPECT_EQ(GetMenuItemID(sub_, 1), 2003u);
    // A position past the end appends: popup_ has five items, so the new one lands at position 5,
    // not 100.
    ASSERT_TRUE(InsertMenuA(popup_, 100, MF_BYPOSITION | MF_STRING, 1037, "Last"));
    EXPECT_EQ(GetMenuItemID(popup_, 5), 1037u);
    // An unknown command makes the insertion fail; it does not fall back to appending.
    EXPECT_FALSE(InsertMenuA(popup_, 4444, MF_BYCOMMAND | MF_STRING, 1, "x"));
    EXPECT_FALSE(AppendMenuA(popup_, MF_POPUP, 0x12345, "not a menu"));

    // For a sub-menu the flags are in the low byte and the item count is above them. The count is
    // 3 because "Details" joined the two items from SetUp.
    const UINT state = GetMenuState(popup_, 4, MF_BYPOSITION);
    EXPECT_EQ(state & MF_POPUP, MF_POPUP);
    EXPECT_EQ(state >> 8, 3u);  // the sub-menu's item count
    EXPECT_EQ(GetMenuState(popup_, 1036, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(popup_, 4444, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuTests, StateChangesAnswerTheFormerState) {
    // 1036 was grayed in SetUp, so the first call answers MF_GRAYED. Each answer is the state
    // before the call, never the one just set.
    EXPECT_EQ(EnableMenuItem(popup_, 1036, MF_BYCOMMAND | MF_ENABLED),
              static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup_, 1036, MF_BYCOMMAND | MF_DISABLED),
              static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(popup_, 0, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(popup_, 1034, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // MF_ENABLED is 0 and so a valid former state; a missing item needs -1 to be told apart from
    // it.
    EXPECT_EQ(EnableMenuItem(popup_, 4444, MF_BYCOMMAND), -1);

    // Checking twice shows that the answer is the former state: unchecked, then checked, and
    // checked again when the mark is taken off.
    EXPECT_EQ(CheckMenuItem(popup_, 1035, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(popup_, 1035, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(popup_, 1035, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(popup_, 4444, MF_BYCOMMAND), static_cast<DWORD>(-1));

    // The arguments are the first and last of the group and then the item to mark, here 2002,
    // which also gets the radio style.
    ASSERT_TRUE(CheckMenuRadioItem(sub_, 2001, 2002, 2002, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(sub_, 2002, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK),
              MF_CHECKED | MFT_RADIOCHECK);
    // The same group by position: marking item 0 (2001) clears the mark on 2002, so one item of
    // the group stays checked.
    ASSERT_TRUE(CheckMenuRadioItem(sub_, 0, 1, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(sub_, 2002, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(sub_, 2001, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // The range must lie in one menu.
    EXPECT_FALSE(CheckMenuRadioItem(bar_, 1034, 2002, 1035, MF_BYCOMMAND));
}

TEST_F(MenuTests, RemoveKeepsTheSubMenuDeleteAndDestroyTakeIt) {
    // Removal only detaches the sub-menu. Its handle stays valid and can be attached again, which
    // the append below does.
    ASSERT_TRUE(RemoveMenu(popup_, 4, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub_));
    EXPECT_EQ(GetMenuItemCount(popup_), 4);
    // Four items are left, so the sub-menu returns to position 4 and belongs to popup_ again. That
    // is why DeleteMenu can destroy it next.
    AppendMenuA(popup_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub_), "&View");
    ASSERT_TRUE(DeleteMenu(popup_, 4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub_));
    // The command is found in popup_ through the bar, and the items after it move up, so 1035
    // becomes position 0.
    EXPECT_TRUE(DeleteMenu(bar_, 1034, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemID(popup_, 0), 1035u);
    EXPECT_FALSE(DeleteMenu(popup_, 4444, MF_BYCOMMAND));

    ASSERT_TRUE(DestroyMenu(bar_));
    EXPECT_FALSE(IsMenu(bar_));
    EXPECT_FALSE(IsMenu(popup_));
    // The error is cleared first so that the code read below must come from the second
    // DestroyMenu.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DestroyMenu(bar_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    // A dead handle answers -1, which an empty menu's count of 0 cannot be mistaken for.
    EXPECT_EQ(GetMenuItemCount(popup_), -1);
    EXPECT_FALSE(AppendMenuA(popup_, MF_STRING, 1, "x"));
}

TEST_F(MenuTests, ItemInformationReadsAndWritesTheChosenFields) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    // Only the fields named in the mask are taken from the record, so each value set below needs
    // its flag here.
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA;
    info.wID = 1040;
    info.fState = MFS_CHECKED;
    // The value needs 40 bits, so it would come back changed if item data were cut to 32.
    info.dwItemData = 0xABCDEF0123ull;
    char name[] = "Rename";
    info.dwTypeData = name;
    // TRUE makes the second argument a position; the later calls pass FALSE and name the item by
    // its command, 1040.
    ASSERT_TRUE(InsertMenuItemA(popup_, 1, TRUE, &info));
    EXPECT_EQ(GetMenuItemID(popup_, 1), 1040u);

    MENUITEMINFOA read{};
    read.cbSize = sizeof(read);
    read.fMask = MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoA(popup_, 1040, FALSE, &read));
    EXPECT_EQ(read.cch, 6u);  // no buffer: the length
    char buffer[4];
    read.dwTypeData = buffer;
    // The field works both ways: the call before left the length 6 in it, so the buffer's size
    // must be set again before text is read. Four bytes give "Ren" and the terminator.
    read.cch = sizeof(buffer);
    ASSERT_TRUE(GetMenuItemInfoA(popup_, 1040, FALSE, &read));
    EXPECT_STREQ(buffer, "Ren");
    EXPECT_EQ(read.fState & MFS_CHECKED, MFS_CHECKED);
    EXPECT_EQ(read.dwItemData, 0xABCDEF0123ull);
    EXPECT_EQ(read.hSubMenu, nullptr);

    MENUITEMINFOA change{};
    change.cbSize = sizeof(change);
    change.fMask = MIIM_STATE;
    change.fState = MFS_GRAYED;
    // The state is replaced as a whole, not merged: MFS_GRAYED alone also takes away the check
    // mark set at insertion.
    ASSERT_TRUE(SetMenuItemInfoA(popup_, 1040, FALSE, &change));
    EXPECT_EQ(GetMenuState(popup_, 1040, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), MF_GRAYED);
    change.cbSize = 4;  // a size that is not the structure's
    EXPECT_FALSE(SetMenuItemInfoA(popup_, 1040, FALSE, &change));
    // The record is checked before the item is looked for, by every call that takes one.
    for (const UINT item : {1040u, 9999u}) {
        // Clearing before each call ties the error to that call. Item 9999 does not exist, yet it
        // gives the same error as 1040, which shows that the record's size is judged first.
        SetLastError(0);
        EXPECT_FALSE(SetMenuItemInfoA(popup_, item, FALSE, &change));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        SetLastError(0);
        EXPECT_FALSE(GetMenuItemInfoA(popup_, item, FALSE, &change));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        SetLastError(0);
        EXPECT_FALSE(InsertMenuItemA(popup_, item, FALSE, &change));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_FALSE(GetMenuItemInfoA(popup_, 1040, FALSE, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(MenuTests, PopupMenusAreAnsweredByTheResponder) {
    TestWindows windows;
    const HWND list = windows.TopLevel(200, 100);
    std::vector<PopupMenuRequest> seen;
    UINT answer = 0;
    // The answer is captured by reference, so the test changes the pick between calls without
    // setting a new responder.
    SetPopupMenuResponder([&](const PopupMenuRequest& request) {
        seen.push_back(request);
        return answer;
    });

    // TPM_RETURNCMD: the command picked comes back and nothing is sent.
    answer = 1035;
    windows.Log().clear();
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 230, 140, 0,
                             list, nullptr),
              1035);
    // WM_COMMAND is in the filter too, so its absence shows that the pick was only returned.
    EXPECT_EQ(windows.Ids({WM_INITMENUPOPUP, WM_COMMAND}), (std::vector<UINT>{WM_INITMENUPOPUP}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, list);
    EXPECT_EQ(seen[0].point.x, 230);
    // The request lists the menus flat: popup_'s items are 0 to 4, and those of sub_ follow at 5
    // and 6 with depth 1.
    ASSERT_EQ(seen[0].items.size(), 7u);  // five items and the sub-menu's two
    EXPECT_EQ(seen[0].items[0].text, "&Delete\tDel");
    EXPECT_TRUE(seen[0].items[3].separator);
    EXPECT_TRUE(seen[0].items[4].subMenu);
    EXPECT_EQ(seen[0].items[6].depth, 1);
    // The lookup takes the label as a user reads it: "&Delete\tDel" is found as "Delete", without
    // the ampersand or the shortcut after the tab. 0 means nothing can be picked.
    EXPECT_EQ(FindPopupMenuCommand(seen[0], "Delete"), 1034u);
    EXPECT_EQ(FindPopupMenuCommand(seen[0], "Move To Category..."), 0u);  // grayed
    EXPECT_EQ(FindPopupMenuCommand(seen[0], "List"), 2002u);

    // A grayed command, or one not in the menu, cannot be picked.
    for (const UINT unpickable : {1036u, 9999u}) {
        answer = unpickable;
        EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, list, nullptr), 0) << unpickable;
    }

    // Without TPM_RETURNCMD the owner gets WM_COMMAND with the command.
    answer = 2001;
    windows.Log().clear();
    // Here the result only tells success; the command travels in the low word of WM_COMMAND's
    // wParam.
    EXPECT_TRUE(TrackPopupMenuEx(popup_, TPM_LEFTALIGN, 0, 0, list, nullptr));
    const auto command = windows.Ids({WM_COMMAND});
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(LOWORD(windows.Log().back().wParam), 2001);
    // An answer of 0 stands for a menu closed without a pick: the call still succeeds, but no
    // command is sent.
    answer = 0;
    windows.Log().clear();
    EXPECT_TRUE(TrackPopupMenu(popup_, 0, 0, 0, 0, list, nullptr));
    EXPECT_TRUE(windows.Ids({WM_COMMAND}).empty());

    // A destroyed owner, or a handle that is no menu, makes the call fail even though a responder
    // is set.
    const HWND stale = windows.TopLevel();
    DestroyWindow(stale);
    EXPECT_FALSE(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, stale, nullptr));
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(static_cast<LONG_PTR>(8)), TPM_RETURNCMD, 0,
                                0, 0, list, nullptr));
}

TEST_F(MenuTests, WithoutResponderNothingIsPickedAndTheMenuIsWritten) {
    TestWindows windows;
    const HWND list = windows.TopLevel();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 10, 20, 0, list, nullptr), 0);
    // Reading the captured text ends the capture, so it is kept once and searched three times.
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("&Copy To Category..."), std::string::npos);
    EXPECT_NE(written.find("(grayed)"), std::string::npos);
    EXPECT_NE(written.find("Large Icons"), std::string::npos);
}

}  // namespace
