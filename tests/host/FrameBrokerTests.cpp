// The stand-in frame broker and frame menus: menu pages, menus shown by text, the status line,
// session records per attached handle (whole or not at all), modeless dialogs.
#include "host/FrameBroker.h"

#include "hostapi/module/ModuleManager.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using MenuPageEntry = FrameBroker::MenuPageEntry;

// Gives the tests short access to the broker of the fixture's host; menu, session and dialog state
// is new for each test.
class FrameBrokerTests : public HostTest {
protected:
    FrameBroker& frame() { return host_.Frame(); }
};

// Removing a menu from the middle closes the gap and keeps the order: 146, 238, 116, 263 without
// 238 becomes 146, 116, 263.
TEST_F(FrameBrokerTests, MenuPageKeepsAddedMenusInOrderUntilRemoved) {
    for (ULONG menu : {146u, 238u, 116u, 263u}) {
        EXPECT_EQ(frame().AddMenuToMenuPage(7, 3, menu), S_OK);
    }
    EXPECT_EQ(frame().RemoveMenuFromMenuPage(7, 3, 238), S_OK);
    // The refused removal must leave the page as it was; the list below still has its three
    // entries.
    EXPECT_EQ(frame().RemoveMenuFromMenuPage(7, 3, 143), E_INVALIDARG) << "never added";
    EXPECT_THAT(frame().MenuPage(), ElementsAre(MenuPageEntry{7, 3, 146}, MenuPageEntry{7, 3, 116},
                                                MenuPageEntry{7, 3, 263}));
    // The log keeps all four additions, 238 included, because it records calls and not the state
    // they left behind.
    EXPECT_THAT(host_.Log().LinesOf("FrameBroker.AddMenuToMenuPage"),
                ElementsAre("FrameBroker.AddMenuToMenuPage(7, 3, 146)",
                            "FrameBroker.AddMenuToMenuPage(7, 3, 238)",
                            "FrameBroker.AddMenuToMenuPage(7, 3, 116)",
                            "FrameBroker.AddMenuToMenuPage(7, 3, 263)"));
}

// Goes from the broker to its menus interface and back, which must end at the starting pointer,
// and then checks what ShowMenu remembered.
TEST_F(FrameBrokerTests, FrameMenusAreTheSameObjectAndRememberShownMenusByText) {
    IFrameMenus* menus = nullptr;
    ASSERT_EQ(frame().QueryInterface(IID_IFrameMenus, reinterpret_cast<void**>(&menus)), S_OK);
    IQDFrameBroker* back = nullptr;
    ASSERT_EQ(menus->QueryInterface(IID_IQDFrameBroker, reinterpret_cast<void**>(&back)), S_OK);
    // The cast picks the IQDFrameBroker part of the object, so that the two pointers compared have
    // the same type.
    EXPECT_EQ(back, static_cast<IQDFrameBroker*>(&frame()));

    // The answer has three states: no value for a menu that was not set either way, true for shown
    // and false for hidden.
    EXPECT_FALSE(frame().MenuShown(7, "Mar&kup").has_value());
    EXPECT_EQ(menus->ShowMenu(7, "Mar&kup", TRUE), S_OK);
    EXPECT_EQ(menus->ShowMenu(7, "&Callouts and Symbols", FALSE), S_OK);
    EXPECT_EQ(frame().MenuShown(7, "Mar&kup"), true);
    EXPECT_EQ(frame().MenuShown(7, "&Callouts and Symbols"), false);
    EXPECT_FALSE(frame().MenuShown(8, "Mar&kup").has_value()) << "menus belong to a handle";
    // The log writes the BOOL as a number, so TRUE appears as 1.
    EXPECT_TRUE(host_.Log().Contains("FrameBroker.ShowMenu(7, \"Mar&kup\", 1)"));
    back->Release();
    menus->Release();
}

// Text goes through byte for byte, without a conversion that could change or refuse a byte above
// 0x7F.
TEST_F(FrameBrokerTests, StatusLineTakesEightBitTextAsItStands) {
    EXPECT_EQ(frame().SetStatusLineText("Select markup"), S_OK);
    EXPECT_EQ(frame().SetStatusLineText("Caf\xE9"), S_OK);  // Windows-1252 e acute
    EXPECT_EQ(frame().StatusLine(), "Caf\xE9");
    // A null text is accepted and empties the line; the text set before makes the change visible.
    EXPECT_EQ(frame().SetStatusLineText(nullptr), S_OK);
    EXPECT_EQ(frame().StatusLine(), "");
}

// A record is found by its key and the attached handle together; changing either one gives a
// different record.
TEST_F(FrameBrokerTests, SessionRecordsRoundTripPerKeyAndAttachedHandle) {
    std::vector<BYTE> bytes = {1, 2, 3, 4, 5};
    ASSERT_EQ(frame().WriteSessionBytes(kSessionDataRecordKey, 0, 0x201, 5, bytes.data()), S_OK);

    // Starts at a value no query here returns, so each answer must have been written by the call.
    ULONG size = 99;
    EXPECT_EQ(frame().GetSessionByteSize(kSessionDataRecordKey, 0, 0x201, &size), S_OK);
    EXPECT_EQ(size, 5u);
    // A missing record is no error for the size query: it succeeds with 0, and a caller learns
    // from this that there is nothing to read.
    EXPECT_EQ(frame().GetSessionByteSize(kOldMarkupRecordKey, 0, 0x201, &size), S_OK);
    EXPECT_EQ(size, 0u) << "another key of the same view";
    EXPECT_EQ(frame().GetSessionByteSize(kSessionDataRecordKey, 0, 0x202, &size), S_OK);
    EXPECT_EQ(size, 0u) << "another view";

    std::vector<BYTE> read(5);
    // The size goes in as the room available and comes back as the number of bytes copied.
    size = 5;
    ASSERT_EQ(frame().ReadSessionBytes(kSessionDataRecordKey, 0, 0x201, &size, read.data()), S_OK);
    EXPECT_EQ(read, bytes);
    // The log gives the key by name and the handle in decimal: 0x201 is 513.
    EXPECT_THAT(host_.Log().LinesOf("FrameBroker.WriteSessionBytes"),
                ElementsAre("FrameBroker.WriteSessionBytes(kSessionDataRecordKey, 0, 513, 5)"));
}

// Covers a read into too little room, a read of a missing record and a read without a size.
TEST_F(FrameBrokerTests, ReadNeverPassesTheCallersRoomAndSaysHowMuchCame) {
    frame().SetSessionRecord(kSessionDataRecordKey, 0x201, {9, 8, 7, 6});
    BYTE room[3] = {0, 0, 0};
    // The record has 4 bytes and the caller offers 2, so 9 and 8 are copied and the third byte of
    // the array must keep its 0.
    ULONG size = 2;
    ASSERT_EQ(frame().ReadSessionBytes(kSessionDataRecordKey, 0, 0x201, &size, room), S_OK);
    EXPECT_EQ(size, 2u);
    EXPECT_THAT(room, ElementsAre(9, 8, 0));

    size = 4;
    // Unlike the size query, a read of a missing record fails, and it also sets the size to 0 so
    // that the caller does not take the old value for data.
    EXPECT_EQ(frame().ReadSessionBytes(kOldMarkupRecordKey, 0, 0x201, &size, room), E_FAIL)
        << "no such record";
    EXPECT_EQ(size, 0u);
    // The size is required, since without it the room is unknown; a null pointer is answered with
    // E_POINTER.
    EXPECT_EQ(frame().ReadSessionBytes(kSessionDataRecordKey, 0, 0x201, nullptr, room), E_POINTER);
}

// A write either replaces the whole record or leaves the former one untouched.
TEST_F(FrameBrokerTests, FailedWriteStoresNothingAndKeepsTheFormerRecord) {
    frame().SetSessionRecord(kSessionDataRecordKey, 0x201, {1, 1});
    // The fault meets the next write only; the write for 0x202 further down succeeds without the
    // fault being taken back.
    host_.Faults().Fail("FrameBroker.WriteSessionBytes(", STG_E_MEDIUMFULL);
    BYTE bytes[3] = {2, 2, 2};
    EXPECT_EQ(frame().WriteSessionBytes(kSessionDataRecordKey, 0, 0x201, 3, bytes),
              STG_E_MEDIUMFULL);
    EXPECT_EQ(frame().SessionRecord(kSessionDataRecordKey, 0x201), (std::vector<BYTE>{1, 1}));
    EXPECT_EQ(frame().WriteSessionBytes(kSessionDataRecordKey, 0, 0x202, 3, bytes), S_OK);
    // One record for 0x201, kept from the start, and one for 0x202; the failed write added none.
    EXPECT_EQ(frame().SessionRecordCount(), 2u);
}

TEST_F(FrameBrokerTests, ModelessDialogsJoinAndLeaveTheList) {
    // Only the address of this variable matters; it serves as the dialog's identity in the list.
    int dialog = 0;
    EXPECT_EQ(frame().AddModelessDialog(&dialog, 0), S_OK);
    EXPECT_EQ(frame().ModelessDialogs().count(&dialog), 1u);
    EXPECT_EQ(frame().RemoveModelessDialog(&dialog), S_OK);
    // The dialog has already left, so removing it again is refused.
    EXPECT_EQ(frame().RemoveModelessDialog(&dialog), E_INVALIDARG);
    EXPECT_TRUE(frame().ModelessDialogs().empty());
}

// The buffer size includes the terminator: 8 bytes leave room for the 7 characters of "Gearbox"
// and the closing null.
TEST_F(FrameBrokerTests, DocumentTitleIsCutToTheBufferAndTerminated) {
    frame().SetDocumentTitle(5, "Gearbox assembly");
    char title[8];
    EXPECT_EQ(frame().GetTitle(5, title, sizeof title), S_OK);
    EXPECT_STREQ(title, "Gearbox");
    // No title was set for handle 6, and this is reported as a failure rather than as an empty
    // title.
    EXPECT_EQ(frame().GetTitle(6, title, sizeof title), E_FAIL);
}

// A placeholder still leaves its line in the log, so a module that calls one can be noticed.
TEST_F(FrameBrokerTests, PlaceholderSlotsAnswerNotImplementedAndAreLogged) {
    EXPECT_EQ(frame().Reserved20(), E_NOTIMPL);
    EXPECT_TRUE(host_.Log().Contains("FrameBroker.Reserved20()"));
}

}  // namespace
}  // namespace host::testing
