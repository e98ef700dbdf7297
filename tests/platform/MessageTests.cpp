// Messages: sending is a direct call, posting queues in order per thread, retrieval honours its
// filters, WM_PAINT and WM_QUIT come as on Windows, an empty queue never blocks, and key
// messages taken from the queue move the key state.
#include "platform/user/MessageQueue.h"

#include <gtest/gtest.h>

#include "platform/user/KeyState.h"
#include "platform/user/Paint.h"
#include "tests/support/TestWindows.h"

namespace {

class MessageTests : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyState();
        Drain();
    }
    void TearDown() override {
        ResetKeyState();
        Drain();
    }
    static void Drain() {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_PAINT)
                ValidateRect(message.hwnd, nullptr);
        }
    }
    TestWindows windows_;
};

TEST(MessageParameterTests, PackingKeepsSignedCoordinatesAndWideParameters) {
    const LPARAM point = MakePointLParam(-5, 300);
    EXPECT_EQ(GET_X_LPARAM(point), -5);
    EXPECT_EQ(GET_Y_LPARAM(point), 300);
    EXPECT_EQ(LOWORD(MAKEWPARAM(2003, 0x0300)), 2003);  // a WM_COMMAND control id and code
    EXPECT_EQ(HIWORD(MAKEWPARAM(2003, 0x0300)), 0x0300);
    static_assert(sizeof(WPARAM) == 8 && sizeof(LPARAM) == 8 && sizeof(LRESULT) == 8);
    static_assert(WM_LBUTTONDOWN == 513 && WM_LBUTTONDBLCLK == 515 && WM_MOUSEMOVE == 512);
    static_assert(WM_KEYDOWN == 256 && WM_PASTE == 0x302 && WM_SETFONT == 0x30 && VK_SHIFT == 16);
}

TEST_F(MessageTests, PostedMessagesComeInOrderThroughTheirFilters) {
    const HWND top = windows_.TopLevel();
    const HWND child = windows_.Child(top, 1);
    const HWND other = windows_.TopLevel();
    ASSERT_TRUE(PostMessageA(other, WM_USER, 1, 0));
    ASSERT_TRUE(PostMessageA(child, WM_MOUSEMOVE, 2, 0));
    ASSERT_TRUE(PostMessageA(top, WM_USER, 3, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER, 4, 0));

    MSG message{};
    // Peeking without removal leaves it first in line.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 1u);
    // A window filter takes the window and its children; a range filter takes only its ids.
    ASSERT_TRUE(PeekMessageA(&message, top, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, child);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);
    // (HWND)-1 takes only what was posted without a window.
    ASSERT_TRUE(
        PeekMessageA(&message, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 4u);
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.wParam, 3u);
    windows_.Log().clear();
    DispatchMessageA(&message);
    ASSERT_EQ(windows_.Log().size(), 1u);
    EXPECT_EQ(windows_.Log()[0].window, top);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTests, AnEmptyQueueEndsTheLoopAndQuitComesAfterPostedMessages) {
    MSG message{};
    // Nothing can arrive later, so GetMessage answers as for WM_QUIT instead of waiting.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);

    const HWND top = windows_.TopLevel();
    PostQuitMessage(3);
    PostMessageA(top, WM_USER, 0, 0);
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);

    HWND stale = windows_.TopLevel();
    DestroyWindow(stale);
    EXPECT_EQ(GetMessageA(&message, stale, 0, 0), -1);
}

TEST_F(MessageTests, MessagesPostedToADestroyedWindowAreDropped) {
    const HWND top = windows_.TopLevel();
    const HWND child = windows_.Child(top, 1);
    PostMessageA(child, WM_USER, 0, 0);
    PostMessageA(top, WM_USER, 0, 0);
    DestroyWindow(top);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTests, InvalidatedWindowsGetWmPaintUntilValidated) {
    const HWND top = windows_.TopLevel(0, 0, 100, 80, WS_OVERLAPPED | WS_VISIBLE);
    MessageTests::Drain();  // the paint that showing it asked for
    WindowPaintState state{};
    ASSERT_TRUE(GetWindowPaintState(top, &state));
    const UINT shown = state.invalidations;
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

    const RECT first{10, 10, 20, 20};
    const RECT second{50, 5, 200, 15};  // runs past the client area
    InvalidateRect(top, &first, FALSE);
    InvalidateRect(top, &second, TRUE);
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(GetWindowPaintState(top, &state));
    EXPECT_EQ(state.invalidations, shown + 3);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ((std::vector<LONG>{update.left, update.top, update.right, update.bottom}),
              (std::vector<LONG>{0, 0, 100, 80}));

    // WM_PAINT is not removed by taking it; the default procedure's painting validates.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_EQ(message.hwnd, top);
    DispatchMessageA(&message);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    ASSERT_TRUE(GetWindowPaintState(top, &state));
    EXPECT_EQ(state.paints, 1u);  // the drain validated without painting
    EXPECT_FALSE(state.updatePending);

    // UpdateWindow paints at once, and only when something waits.
    InvalidateRect(top, &first, FALSE);
    windows_.Log().clear();
    UpdateWindow(top);
    UpdateWindow(top);
    EXPECT_EQ(windows_.Ids({WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(MessageTests, KeyMessagesFromTheQueueMoveTheKeyStateAndTranslateToCharacters) {
    const HWND top = windows_.TopLevel();
    PostMessageA(top, WM_KEYDOWN, VK_SHIFT, 0);
    PostMessageA(top, WM_KEYDOWN, 'A', 0);
    PostMessageA(top, WM_KEYUP, VK_SHIFT, 0);
    PostMessageA(top, WM_KEYDOWN, 'A', 0);
    PostMessageA(top, WM_KEYDOWN, VK_LEFT, 0);

    std::vector<WPARAM> characters;
    std::vector<bool> shiftSeen;
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0)) {
        if (message.message == WM_CHAR)
            characters.push_back(message.wParam);
        if (message.message == WM_KEYDOWN && message.wParam == 'A')
            shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EXPECT_EQ(characters, (std::vector<WPARAM>{'A', 'a'}));
    EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(MessageTests, DefaultProcedureClosesAndPassesContextMenusUp) {
    const HWND top = windows_.TopLevel();
    const HWND child = windows_.Child(top, 1);
    windows_.Log().clear();
    SendMessageA(child, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child), MakePointLParam(5, 6));
    EXPECT_EQ(windows_.Ids({WM_CONTEXTMENU}, top), (std::vector<UINT>{WM_CONTEXTMENU}));

    SendMessageA(top, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace
