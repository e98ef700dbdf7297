// Message maps: a class's entries come before its base's, each kind of entry decodes its message
// for the handler, what no entry handles reaches the window's former procedure, and window
// objects are found permanent or temporary as MFC finds them.
#include "platform/mfc/CmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Cursor.h"
#include "platform/user/MessageQueue.h"

namespace {

// The handlers append here, so one list shows both which handlers ran and in what order. It
// outlives each test, so the fixture clears it in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class BaseWindow : public CWnd {
protected:
    afx_msg void OnTen() { Calls().push_back("base 10"); }
    afx_msg void OnEleven() { Calls().push_back("base 11"); }
    // ON_MESSAGE hands over both parameters undecoded, and the value returned becomes the result
    // of SendMessage.
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
        Calls().push_back("ping " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_COMMAND(10, &BaseWindow::OnTen)
ON_COMMAND(11, &BaseWindow::OnEleven)
ON_MESSAGE(WM_APP + 1, &BaseWindow::OnPing)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
public:
    int destroyed = 0;
    int nextCheck = 1;

protected:
    afx_msg void OnTenHere() { Calls().push_back("derived 10"); }
    afx_msg void OnRange(UINT id) { Calls().push_back("range " + std::to_string(id)); }
    // The handler changes only the CCmdUI it is given; the caller reads the enabled and checked
    // state from that object afterwards.
    afx_msg void OnUpdateEleven(CCmdUI* ui) {
        ui->Enable(FALSE);
        ui->SetCheck(nextCheck);
    }
    // The value written through result is what the sender of WM_NOTIFY gets back, here 5.
    afx_msg void OnClickFive(NMHDR* header, LRESULT* result) {
        Calls().push_back("click " + std::to_string(header->idFrom));
        *result = 5;
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint point) {
        Calls().push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                          std::to_string(point.y));
    }
    afx_msg void OnTimer(UINT_PTR id) { Calls().push_back("timer " + std::to_string(id)); }
    afx_msg void OnClose() {
        Calls().push_back("close");
        // Without this call the message would end here and the window would stay open.
        Default();  // the default handling destroys the window
    }
    afx_msg void OnDestroy() { ++destroyed; }
    void PostNcDestroy() override { Calls().push_back("post"); }
    DECLARE_MESSAGE_MAP()
};

// Naming BaseWindow as the base links the two maps: a command without an entry here, such as 11,
// is looked up there next. Command 10 is in both, and this map's entry wins.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_COMMAND(10, &DerivedWindow::OnTenHere)
ON_COMMAND_RANGE(20, 29, &DerivedWindow::OnRange)
ON_UPDATE_COMMAND_UI(11, &DerivedWindow::OnUpdateEleven)
ON_NOTIFY(NM_CLICK, 5, &DerivedWindow::OnClickFive)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class MessageMapTests : public testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        ASSERT_TRUE(
            window.CreateEx(0, nullptr, "maps", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    }
    void TearDown() override {
        // A test that closes the window leaves m_hWnd null, and then there is nothing left to
        // destroy.
        if (window.m_hWnd != nullptr)
            window.DestroyWindow();
    }
    LRESULT Command(WORD id) { return window.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    DerivedWindow window;
};

TEST_F(MessageMapTests, EntriesOfTheClassComeBeforeItsBasesAndRangesGetTheirId) {
    Command(10);
    Command(11);
    Command(25);
    Command(30);  // no entry
    EXPECT_EQ(Calls(), (std::vector<std::string>{"derived 10", "base 11", "range 25"}));
    // OnCmdMsg reports whether an entry was found: 30 lies just past the range of 20 to 29, while
    // 20 is its first command.
    EXPECT_FALSE(window.OnCmdMsg(30, CN_COMMAND, nullptr));
    EXPECT_TRUE(window.OnCmdMsg(20, CN_COMMAND, nullptr));
}

TEST_F(MessageMapTests, WindowsKnowTheirRunTimeClasses) {
    EXPECT_TRUE(window.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(window.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(window.IsKindOf(RUNTIME_CLASS(CDialog)));
}

TEST_F(MessageMapTests, UpdateHandlersSetTheCommandsState) {
    CCmdUI ui;
    ui.m_nID = 11;
    window.nextCheck = 1;
    EXPECT_TRUE(window.OnCmdMsg(11, CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_nCheck, 1);
    CCmdUI other;
    // Command 10 has entries for the command itself but none for its update, so the state object
    // keeps its enabled default.
    EXPECT_FALSE(window.OnCmdMsg(10, CN_UPDATE_COMMAND_UI, &other));  // only the command entry
    EXPECT_TRUE(other.m_bEnabled);
}

TEST_F(MessageMapTests, NotifyEntriesMatchCodeAndIdAndSetTheResult) {
    struct Case {
        UINT code;
        UINT_PTR id;
        LRESULT result;
    };
    // One case matches; the other two differ in the id alone or the code alone. Both get 0 and add
    // no call, so both parts must match.
    const Case cases[] = {{NM_CLICK, 5, 5}, {NM_CLICK, 6, 0}, {NM_DBLCLK, 5, 0}};
    for (const Case& c : cases) {
        NMHDR header = {window.m_hWnd, c.id, c.code};
        EXPECT_EQ(window.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&header)), c.result);
    }
    EXPECT_EQ(Calls(), std::vector<std::string>{"click 5"});
}

TEST_F(MessageMapTests, WindowMessagesAreDecodedForTheirHandlers) {
    EXPECT_EQ(window.SendMessage(WM_APP + 1, 3, -4), 77);
    // MK_LBUTTON is 1 and MK_SHIFT is 4, so the handler sees flags of 5. The x of -5 must keep its
    // sign when unpacked from its 16 bits.
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MakePointLParam(-5, 12));
    window.SendMessage(WM_TIMER, 42, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ping 3 -4", "down 5 -5,12", "timer 42"}));
}

TEST_F(MessageMapTests, DefaultHandlingDestroysAndTheObjectLetsGoOfItsWindow) {
    // The handle is copied first because destroying the window sets m_hWnd to null, and the checks
    // below still need it.
    HWND handle = window.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), &window);
    // OnClose records "close" and calls Default, which destroys the window. OnDestroy then counts
    // once, and PostNcDestroy records "post".
    window.SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close", "post"}));
}

// A window class of its own, whose procedure records what reaches it.
std::vector<UINT>& Reached() {
    static std::vector<UINT> reached;
    return reached;
}

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only messages from WM_APP up are recorded, so those that creating and destroying a window
    // sends do not fill the list.
    if (message >= WM_APP)
        Reached().push_back(message);
    // The 9 marks an answer from this procedure; for WM_APP + 1 the default procedure gives 0,
    // which differs from the map's 77.
    return message == WM_APP + 2 ? 9 : DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(MessageMapTests, SubclassedWindowPassesWhatTheMapsLeaveToItsFormerProcedure) {
    // A class name can be registered only once while it is in use, so a static does it once, even
    // if the test is repeated in one process.
    static const bool registered = [] {
        WNDCLASSA recording = {};
        recording.lpfnWndProc = RecordingProc;
        recording.lpszClassName = "RecordingWindow";
        return RegisterClassA(&recording) != 0;
    }();
    ASSERT_TRUE(registered);
    Reached().clear();
    // For a child window the menu argument carries the control's id, 7, by which GetDlgItem finds
    // it below.
    HWND child = CreateWindowExA(0, "RecordingWindow", "", WS_CHILD, 0, 0, 10, 10, window.m_hWnd,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(child, nullptr);

    // Before it has an object, GetDlgItem gives the same temporary each time.
    CWnd* temporary = window.GetDlgItem(7);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(window.GetDlgItem(7), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);

    BaseWindow object;
    ASSERT_TRUE(object.SubclassWindow(child));
    EXPECT_EQ(window.GetDlgItem(7), &object);             // permanent now
    EXPECT_EQ(object.SendMessage(WM_APP + 1, 1, 2), 77);  // the map's entry
    EXPECT_EQ(object.SendMessage(WM_APP + 2), 9);         // the former procedure's answer
    // WM_APP + 1 is missing from the list because the map handled it; only the message without an
    // entry was passed on.
    EXPECT_EQ(Reached(), std::vector<UINT>{WM_APP + 2});

    // Unsubclassing gives the window back its former procedure and returns the handle, so the
    // child can be destroyed below apart from the object.
    EXPECT_EQ(object.UnsubclassWindow(), child);
    // The same message now reaches RecordingProc and gets 0 instead of 77.
    EXPECT_EQ(SendMessageA(child, WM_APP + 1, 0, 0), 0);  // the map no longer sees it
    EXPECT_EQ(Reached(), (std::vector<UINT>{WM_APP + 2, WM_APP + 1}));
    DestroyWindow(child);
}

TEST(WaitCursorTests, NestedWaitsShowTheWaitCursorUntilTheOutermostEnds) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            CWaitCursor inner;
            SetCursor(arrow);  // a message box, say
            // Something else changed the cursor during the wait; Restore shows the wait cursor
            // again without ending the wait.
            inner.Restore();
            EXPECT_EQ(GetCursor(), wait);
        }
        // The end of the inner wait leaves the cursor alone because the outer one still runs. Only
        // the end of the outer wait brings back the arrow that was set before both.
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
