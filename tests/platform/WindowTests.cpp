// Windows are issued and checked by the platform: creation and its messages, destruction of
// whole trees with stale handles refused afterwards, the tree and ids, window data and
// subclassing, text in both widths, geometry, visibility, enabling, focus and capture.
#include "platform/user/Window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/HResult.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/kernel/LastError.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"
#include "tests/support/TestWindows.h"

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// TestWindows: the registered class, the window helpers, the message hook and the log of messages
// received.
class WindowTests : public ::testing::Test {
protected:
    TestWindows windows_;
};

TEST_F(WindowTests, CreationSendsItsMessagesAndCarriesTheCreateParameter) {
    int parameter = 42;
    LPVOID seenParameter = nullptr;
    // The hook sees each message first. A value answers the message in place of the usual
    // handling, while nullopt lets it go on, so this hook only watches.
    windows_.OnMessage([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            seenParameter = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        return std::nullopt;
    });
    const HWND window =
        CreateWindowExA(0, TestWindows::kClassName, "Markup Text", WS_POPUP | WS_VISIBLE, 10, 20,
                        300, 200, nullptr, nullptr, nullptr, &parameter);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(seenParameter, &parameter);
    // Ids keeps just the listed messages, in the order they were logged and not the order of the
    // list, so this checks both the sequence and that each came once.
    EXPECT_EQ(windows_.Ids({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(IsWindowVisible(window));
    char text[32] = {};
    // The answer counts the characters copied without the terminator: 6 + 1 + 4 = 11.
    EXPECT_EQ(GetWindowTextA(window, text, sizeof(text)), 11);
    EXPECT_STREQ(text, "Markup Text");
    DestroyWindow(window);
}

TEST_F(WindowTests, CreationFailuresLeaveNoWindow) {
    const HWND top = windows_.TopLevel();
    struct Case {
        const char* what;
        const char* className;
        DWORD style;
        HWND parent;
        LONG error;
    };
    // This was a real window, so the third case is refused because the handle is dead and not
    // because it never existed.
    const HWND stale = windows_.TopLevel();
    DestroyWindow(stale);
    const Case cases[] = {
        {"unknown class", "NoSuchClass", WS_OVERLAPPED, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
        {"child without parent", TestWindows::kClassName, WS_CHILD, nullptr,
         ERROR_TLW_WITH_WSCHILD},
        {"destroyed parent", TestWindows::kClassName, WS_CHILD, stale, ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const Case& c : cases) {
        // Clearing the error first means the value read below comes from this call and not from
        // the row before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateWindowExA(0, c.className, "", c.style, 0, 0, 10, 10, c.parent, nullptr,
                                  nullptr, nullptr),
                  nullptr)
            << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error)) << c.what;
    }

    // A procedure that refuses WM_NCCREATE or WM_CREATE: no window, and the refused one got its
    // destruction messages.
    for (const UINT refused : {WM_NCCREATE, WM_CREATE}) {
        // The log must start empty on each pass, so that its last entry belongs to the creation
        // refused here.
        windows_.Log().clear();
        windows_.OnMessage([refused](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // The two messages refuse in different ways: WM_NCCREATE with 0 and WM_CREATE with -1.
            // Swapping the answers would let the creation go on.
            if (message == refused)
                return refused == WM_CREATE ? -1 : 0;
            return std::nullopt;
        });
        EXPECT_EQ(windows_.Child(top, 5), nullptr);
        EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
        ASSERT_FALSE(windows_.Log().empty());
        // CreateWindowExA returned no handle, so the log is the one place to learn it: the last
        // message of the refused window carries the handle that IsWindow is then asked about.
        EXPECT_EQ(windows_.Log().back().message, WM_NCDESTROY);
        EXPECT_FALSE(IsWindow(windows_.Log().back().window));
    }
}

TEST_F(WindowTests, DestructionTakesTheTreeAndItsOwnedWindowsAndRefusesStaleHandles) {
    const HWND top = windows_.TopLevel();
    const HWND child = windows_.Child(top, 1);
    const HWND grandchild = windows_.Child(child, 2);
    // With WS_POPUP the last argument makes top the owner and not the parent, so this window is
    // reached through ownership and not through the child tree.
    const HWND owned = windows_.TopLevel(0, 0, 10, 10, WS_POPUP, top);
    // A procedure that destroys its window again from WM_DESTROY changes nothing.
    windows_.OnMessage([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // This call is nested inside the outer destruction. It answers TRUE, yet the exact list
        // below would show any message sent a second time.
        if (message == WM_DESTROY && window == child) {
            EXPECT_TRUE(DestroyWindow(child));
        }
        return std::nullopt;
    });
    windows_.Log().clear();
    ASSERT_TRUE(DestroyWindow(top));

    std::vector<std::pair<HWND, UINT>> order;
    for (const LoggedMessage& m : windows_.Log()) {
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            order.emplace_back(m.window, m.message);
    }
    // The owned window is finished completely before top gets its first message. WM_DESTROY then
    // runs down the tree from parent to child, and WM_NCDESTROY comes back up, so a parent still
    // exists while its children end.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},   {owned, WM_NCDESTROY},    {top, WM_DESTROY},
        {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {child, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);

    for (const HWND gone : {top, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(gone));
        SetLastError(ERROR_SUCCESS);
        // SendMessageA has no failure flag of its own, since 0 is also an ordinary answer. Only
        // the last error tells a refused handle from a procedure that returned 0.
        EXPECT_EQ(SendMessageA(gone, WM_USER, 1, 2), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
        EXPECT_FALSE(SetWindowTextA(gone, "x"));
        EXPECT_EQ(GetParent(gone), nullptr);
        EXPECT_FALSE(DestroyWindow(gone));
        RECT rect{};
        EXPECT_FALSE(GetClientRect(gone, &rect));
    }
    // Handles are never issued twice, so a stale one cannot reach a new window.
    const HWND fresh = windows_.TopLevel();
    for (const HWND gone : {top, child, grandchild, owned})
        EXPECT_NE(fresh, gone);
}

// lParam carries the address of the caller's vector, which must outlive the enumeration. Returning
// FALSE here would stop the walk after the first window.
BOOL CollectChild(HWND window, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

TEST_F(WindowTests, TreeRelationsAndControlIds) {
    const HWND owner = windows_.TopLevel();
    const HWND first = windows_.Child(owner, 2003);
    const HWND second = windows_.Child(owner, 2004);
    const HWND inner = windows_.Child(second, 7);
    const HWND popup = windows_.TopLevel(0, 0, 10, 10, WS_POPUP, first);  // owned by the root
    const HWND overlapped = windows_.TopLevel(0, 0, 10, 10, WS_OVERLAPPED, owner);

    EXPECT_EQ(GetParent(first), owner);
    EXPECT_EQ(GetParent(inner), second);
    EXPECT_EQ(GetParent(popup), owner);  // a pop-up's parent is its owner
    // An overlapped window has an owner but no parent, so GetParent answers null and the owner has
    // to be asked for with GW_OWNER.
    EXPECT_EQ(GetParent(overlapped), nullptr);
    EXPECT_EQ(GetWindow(overlapped, GW_OWNER), owner);
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), owner);
    // IsChild looks through all generations: inner sits under second, which sits under owner. The
    // next check fails because first is only a sibling of second.
    EXPECT_TRUE(IsChild(owner, inner));
    EXPECT_FALSE(IsChild(first, inner));

    EXPECT_EQ(GetDlgCtrlID(second), 2004);
    EXPECT_EQ(GetDlgCtrlID(owner), 0);
    EXPECT_EQ(GetDlgItem(owner, 2003), first);
    EXPECT_EQ(GetDlgItem(owner, 7), nullptr);  // direct children only
    EXPECT_EQ(GetWindow(owner, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);

    std::vector<HWND> all;
    EXPECT_TRUE(EnumChildWindows(owner, &CollectChild, reinterpret_cast<LPARAM>(&all)));
    // A parent comes before its own children, so inner follows second. The pop-up and the
    // overlapped window are absent because the walk follows children and not ownership.
    EXPECT_EQ(all, (std::vector<HWND>{first, second, inner}));
}

LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure is a plain function with nowhere to keep state, so the replaced procedure is
// held here. It has to be set before SubclassProc passes a message on.
WNDPROC g_previousProc = nullptr;

LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1)
        return 77;
    return CallWindowProcA(g_previousProc, window, message, wParam, lParam);
}

TEST_F(WindowTests, WindowDataExtraBytesAndSubclassing) {
    const HWND window = windows_.TopLevel();
    // Pointer-sized data keeps all 64 bits.
    const LONG_PTR wide = static_cast<LONG_PTR>(0x1234567890ABCDEFll);
    // Setting answers the former value, which is 0 for the data of a new window.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, wide), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), wide);
    // Offset 8 is the second pointer-sized slot of the extra bytes. It holds its value separately
    // from the user data set above.
    EXPECT_EQ(SetWindowLongPtrA(window, sizeof(LONG_PTR), wide), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), wide);

    // Extra bytes end where the class said; past them is refused.
    SetLastError(ERROR_SUCCESS);
    // A read of 8 bytes from offset 9 would need bytes 9 to 16, one past the 16 that the class
    // reserves. The answer 0 could also be stored data, so the last error is checked too.
    EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR) + 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(SetWindowLongPtrA(window, -100, 1), 0);

    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & static_cast<LONG>(WS_CHILD), 0);
    // The enabled state is the WS_DISABLED bit of the style, so writing the style is enough to
    // disable the window without EnableWindow.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_DISABLED));
    EXPECT_FALSE(IsWindowEnabled(window));

    // Subclassing: the new procedure answers its own message and hands the rest on.
    g_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    ASSERT_NE(g_previousProc, nullptr);
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 77);
    windows_.Log().clear();
    // SubclassProc does not know WM_USER + 2 and calls the former procedure, which writes the log.
    // The single entry with wParam 5 shows that the message passed through once and unchanged.
    SendMessageA(window, WM_USER + 2, 5, 6);
    ASSERT_EQ(windows_.Log().size(), 1u);
    EXPECT_EQ(windows_.Log()[0].wParam, 5u);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_WNDPROC, 0), 0);  // a null procedure is refused
    // The refused null left SubclassProc in place, so it still answers 77.
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 77);
}

TEST_F(WindowTests, TextIsCutToTheBufferAndConvertedBetweenWidths) {
    const HWND window = windows_.TopLevel();
    ASSERT_TRUE(SetWindowTextA(window, "Caf\xE9 text"));
    // Five bytes hold four characters and the terminator, so "Caf\xE9 text" is cut after its
    // fourth character.
    char shortBuffer[5];
    EXPECT_EQ(GetWindowTextA(window, shortBuffer, sizeof(shortBuffer)), 4);
    EXPECT_STREQ(shortBuffer, "Caf\xE9");
    // The cut affects only the copy: the window keeps all nine characters.
    EXPECT_EQ(GetWindowTextLengthA(window), 9);

    // The ANSI window's text read in UTF-16, and set in UTF-16, go through the code page.
    WCHAR wide[16] = {};
    // The size given here counts UTF-16 units, not bytes, so it is 16 and not sizeof(wide).
    EXPECT_EQ(GetWindowTextW(window, wide, 16), 9);
    EXPECT_EQ(std::u16string(wide), u"Caf\u00E9 text");
    ASSERT_TRUE(SetWindowTextW(window, u"\u20AC 5"));
    char narrow[16] = {};
    GetWindowTextA(window, narrow, sizeof(narrow));
    EXPECT_STREQ(narrow, "\x80 5");  // the euro sign's Windows-1252 byte

    // With no room, or no buffer at all, nothing is copied and the count is 0.
    EXPECT_EQ(GetWindowTextA(window, narrow, 0), 0);
    EXPECT_EQ(GetWindowTextA(window, nullptr, 10), 0);
}

TEST_F(WindowTests, DialogItemNumbers) {
    const HWND dialog = windows_.TopLevel();
    windows_.Child(dialog, 100);
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The limits are those of 32 bits. Unsigned, 4294967295 fits and one more does not. Signed,
    // 2147483648 is one too many, while -2147483648 fits and comes back as the bits 0x80000000.
    // Blanks around the number are allowed, but a letter after it, an empty text or a minus sign
    // on an unsigned read makes the translation fail.
    const Case cases[] = {
        {"12", FALSE, TRUE, 12},
        {"  -7 ", TRUE, TRUE, static_cast<UINT>(-7)},
        {"-7", FALSE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"12a", FALSE, FALSE, 0},
        {"", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemTextA(dialog, 100, c.text);
        // The value 2 is neither TRUE nor FALSE, so a call that forgot to write the flag would
        // fail the comparison.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 100, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // The cast turns -15 into 4294967281, and the last argument TRUE has it written as a signed
    // number again.
    SetDlgItemInt(dialog, 100, static_cast<UINT>(-15), TRUE);
    char text[16] = {};
    GetDlgItemTextA(dialog, 100, text, sizeof(text));
    EXPECT_STREQ(text, "-15");
    // The flag starts as TRUE so that the failed lookup of item 999 must set it to FALSE. The
    // number 0 alone could also be a real value.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
}

TEST_F(WindowTests, GeometryOfChildrenIsRelativeToTheirParentsClientArea) {
    // Each origin adds to the one above: top is at (100, 50) on the screen, child at (110, 70) and
    // inner at (115, 75). The sums below rest on these three points, with no frame between a
    // window's edge and its client area.
    const HWND top = windows_.TopLevel(100, 50, 400, 300);
    const HWND child = windows_.Child(top, 1, 10, 20, 60, 30);
    const HWND inner = windows_.Child(child, 2, 5, 5, 10, 10);

    RECT rect{};
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{0, 0, 60, 30}));
    // Left is 100 + 10 + 5 = 115 and top is 50 + 20 + 5 = 75. The size of 10 by 10 gives 125 and
    // 85.
    ASSERT_TRUE(GetWindowRect(inner, &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{115, 75, 125, 85}));

    POINT point{3, 4};
    // The point (3, 4) in child is (110 + 3, 70 + 4) = (113, 74) on the screen.
    ASSERT_TRUE(ClientToScreen(child, &point));
    EXPECT_EQ(point.x, 113);
    EXPECT_EQ(point.y, 74);
    // The same screen point lies left of and above inner, so 113 - 115 = -2 and 74 - 75 = -1.
    // Points outside the client area keep their sign.
    ASSERT_TRUE(ScreenToClient(inner, &point));
    EXPECT_EQ(point.x, -2);
    EXPECT_EQ(point.y, -1);

    POINT mapped[1] = {{0, 0}};
    // The shift from inner to top is (10 + 5, 20 + 5). It is applied to the point and also
    // returned packed, with x in the low word and y in the high word.
    const int offset = MapWindowPoints(inner, top, mapped, 1);
    EXPECT_EQ(mapped[0].x, 15);
    EXPECT_EQ(mapped[0].y, 25);
    EXPECT_EQ(LOWORD(offset), 15);
    EXPECT_EQ(HIWORD(offset), 25);

    // Moving sends WM_MOVE; only a change of size sends WM_SIZE and invalidates.
    windows_.Log().clear();
    // The size stays 60 by 30, so only the position changes.
    ASSERT_TRUE(MoveWindow(child, 30, 40, 60, 30, TRUE));
    EXPECT_EQ(windows_.Ids({WM_SIZE, WM_MOVE}, child), (std::vector<UINT>{WM_MOVE}));
    // SWP_NOMOVE makes the call ignore the two zeros for the position. The log is not cleared in
    // between, so the WM_MOVE in the next check is the one from MoveWindow and only WM_SIZE is
    // new.
    ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 80, 35, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_EQ(windows_.Ids({WM_SIZE, WM_MOVE}, child), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    ASSERT_TRUE(GetWindowRect(child, &rect));
    // The child is still at (30, 40) in top: 100 + 30 = 130 and 50 + 40 = 90, then 130 + 80 = 210
    // and 90 + 35 = 125.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{130, 90, 210, 125}));

    // The placement's normal rectangle moves the window, as a dialog shifting itself does.
    WINDOWPLACEMENT placement{};
    // The structure's length has to be filled in before the call, as the Windows interface asks.
    placement.length = sizeof(placement);
    ASSERT_TRUE(GetWindowPlacement(top, &placement));
    // Opposite edges move by the same amount, so the size of 400 by 300 stays: (100, 50, 500, 350)
    // becomes (150, -50, 550, 250). A negative top is kept and not pulled back onto the screen.
    placement.rcNormalPosition.left += 50;
    placement.rcNormalPosition.right += 50;
    placement.rcNormalPosition.top -= 100;
    placement.rcNormalPosition.bottom -= 100;
    ASSERT_TRUE(SetWindowPlacement(top, &placement));
    ASSERT_TRUE(GetWindowRect(top, &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{150, -50, 550, 250}));
}

TEST_F(WindowTests, VisibilityAndEnablingAnswerTheFormerState) {
    const HWND top = windows_.TopLevel();
    const HWND child = windows_.Child(top, 1);
    EXPECT_FALSE(IsWindowVisible(child));  // the parent is hidden
    // ShowWindow answers whether the window was visible before the call and not whether it
    // succeeded, so the first showing gives FALSE and the second TRUE.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));

    windows_.Log().clear();
    EXPECT_FALSE(EnableWindow(child, FALSE));  // it was enabled
    EXPECT_TRUE(EnableWindow(child, FALSE));   // now it was disabled; no second message
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(windows_.Ids({WM_ENABLE}), (std::vector<UINT>{WM_ENABLE}));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(WindowTests, FocusMovesWithItsMessagesAndLeavesWindowsThatCannotHoldIt) {
    const HWND top = windows_.TopLevel(0, 0, 200, 100, WS_OVERLAPPED | WS_VISIBLE);
    const HWND edit = windows_.Child(top, 2003);
    const HWND list = windows_.Child(top, 2004);
    // Creating a visible window may already have given the focus away, so it is dropped first.
    // Only then must the next SetFocus answer that nobody held it.
    SetFocus(nullptr);
    EXPECT_EQ(SetFocus(edit), nullptr);
    windows_.Log().clear();
    EXPECT_EQ(SetFocus(list), edit);
    ASSERT_EQ(windows_.Ids({WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
    // The first entry is WM_KILLFOCUS, sent to the window that loses the focus, and its wParam
    // names the window that gains it.
    EXPECT_EQ(windows_.Log()[0].window, edit);
    EXPECT_EQ(reinterpret_cast<HWND>(windows_.Log()[0].wParam), list);
    EXPECT_EQ(GetFocus(), list);
    // The focus is on a child, but the active window is the top-level one that holds it.
    EXPECT_EQ(GetActiveWindow(), top);

    // Disabling the holder takes the focus away at once and passes it to no other window. Hiding
    // does the same to edit below.
    EnableWindow(list, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    SetFocus(edit);
    ShowWindow(edit, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
    SetFocus(list);
    DestroyWindow(list);
    EXPECT_EQ(GetFocus(), nullptr);

    const HWND stale = list;
    EXPECT_EQ(SetFocus(stale), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTests, CaptureAnswersThePreviousHolderAndTellsIt) {
    const HWND top = windows_.TopLevel();
    const HWND view = windows_.Child(top, 1);
    EXPECT_EQ(SetCapture(top), nullptr);
    windows_.Log().clear();
    EXPECT_EQ(SetCapture(view), top);
    // The message goes to the window that loses the capture, so the log is filtered by top.
    EXPECT_EQ(windows_.Ids({WM_CAPTURECHANGED}, top), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(GetCapture(), view);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // The capture is taken again so that destruction finds a holder. GetCapture must not go on
    // answering a dead handle.
    SetCapture(view);
    DestroyWindow(view);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTests, ClassesAreOneNamespaceMatchedInAnyCase) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "AnnovexViewWindow";
    const ATOM atom = RegisterClassA(&windowClass);
    ASSERT_NE(atom, 0);
    // The name differs from the first only in case, yet it counts as the same class and the second
    // registration fails.
    windowClass.lpszClassName = "ANNOVEXVIEWWINDOW";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    // The atom travels in the place of the name pointer and leads to the same class as the name
    // would.
    const HWND byAtom = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_OVERLAPPED, 0, 0, 1, 1,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(byAtom, nullptr);
    char name[64] = {};
    // The name comes back as it was first registered, 7 + 4 + 6 = 17 characters long.
    EXPECT_EQ(GetClassNameA(byAtom, name, sizeof(name)), 17);
    EXPECT_STREQ(name, "AnnovexViewWindow");
    SetLastError(ERROR_SUCCESS);
    // A class cannot go while one of its windows exists. That is why byAtom is destroyed before
    // the second attempt, which also finds the class by a name in another case.
    EXPECT_FALSE(UnregisterClassA("annovexviewwindow", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(byAtom);
    EXPECT_TRUE(UnregisterClassA("annovexviewwindow", nullptr));
    WNDCLASSA info{};
    EXPECT_FALSE(GetClassInfoA(nullptr, "AnnovexViewWindow", &info));
}

}  // namespace

namespace {

TEST(WindowSurfaceTests, ContextsDrawIntoTheWindowsOwnSurfaceWhichFollowsItsSize) {
    TestWindows windows;
    const HWND top = windows.TopLevel(100, 100, 40, 30, WS_OVERLAPPED | WS_VISIBLE);
    const HWND view = windows.Child(top, 1, 5, 5, 20, 10);
    const HDC dc = GetDC(view);
    ASSERT_NE(dc, nullptr);
    // Coordinates are those of view, so this is pixel (3, 4) of its own surface and not of the
    // parent's.
    SetPixel(dc, 3, 4, RGB(10, 20, 30));
    EXPECT_EQ(ReleaseDC(view, dc), 1);

    const std::shared_ptr<PixelSurface> surface = GetWindowSurface(view);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 20);
    EXPECT_EQ(surface->Height(), 10);
    EXPECT_EQ(surface->Pixel(3, 4), RGB(10, 20, 30));
    EXPECT_EQ(surface->Pixel(0, 0), RGB(255, 255, 255));
    // The view sits at (5, 5), so its pixel (3, 4) would be (8, 9) in the parent if the two shared
    // one surface.
    EXPECT_EQ(GetWindowSurface(top)->Pixel(8, 9), RGB(255, 255, 255));  // not the parent's

    // Growing keeps what was drawn; the new part is blank.
    MoveWindow(view, 5, 5, 30, 12, TRUE);
    EXPECT_EQ(GetWindowSurface(view)->Width(), 30);
    EXPECT_EQ(GetWindowSurface(view)->Pixel(3, 4), RGB(10, 20, 30));

    // BeginPaint hands the update rectangle and validates.
    ValidateRect(view, nullptr);
    const RECT dirty{2, 2, 6, 6};
    InvalidateRect(view, &dirty, FALSE);
    PAINTSTRUCT paint{};
    const HDC paintDc = BeginPaint(view, &paint);
    ASSERT_NE(paintDc, nullptr);
    EXPECT_EQ(paint.rcPaint.left, 2);
    EXPECT_EQ(paint.rcPaint.bottom, 6);
    // Painting lands only inside what was invalid.
    SetPixel(paintDc, 29, 11, RGB(1, 2, 3));
    // The right and bottom edges of the rectangle are exclusive, so (5, 5) is the last pixel
    // inside (2, 2, 6, 6). The pixel (29, 11) is the last one of the surface but lies outside the
    // update and stays white.
    SetPixel(paintDc, 5, 5, RGB(1, 2, 3));
    EndPaint(view, &paint);
    EXPECT_EQ(GetWindowSurface(view)->Pixel(29, 11), RGB(255, 255, 255));
    EXPECT_EQ(GetWindowSurface(view)->Pixel(5, 5), RGB(1, 2, 3));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(view, &update, FALSE));

    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(static_cast<LONG_PTR>(12345))), nullptr);
}

TEST(WindowSurfaceTests, PaintingErasesWithTheClassBrushWhenAsked) {
    // The class refers to this brush for as long as it is registered, so the brush is deleted
    // last.
    const HBRUSH brush = CreateSolidBrush(RGB(200, 210, 220));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hbrBackground = brush;
    windowClass.lpszClassName = "AnnovexBrushedWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND window = CreateWindowExA(0, "AnnovexBrushedWindow", "", WS_POPUP, 0, 0, 8, 6,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const RECT corner{0, 0, 2, 2};

    InvalidateRect(window, &corner, FALSE);  // no erase asked: the blank surface stays
    // UpdateWindow has the default procedure handle the paint message at once, which leaves the
    // window valid again before the second round asks for an erase.
    UpdateWindow(window);
    EXPECT_EQ(GetWindowSurface(window)->Pixel(1, 1), RGB(255, 255, 255));

    InvalidateRect(window, &corner, TRUE);
    PAINTSTRUCT paint{};
    // BeginPaint sends the erase message itself when an erase is pending, and the default
    // procedure fills the invalid part with the class brush. A procedure that did not erase would
    // leave fErase set.
    ASSERT_NE(BeginPaint(window, &paint), nullptr);
    EXPECT_FALSE(paint.fErase);  // the default procedure erased it
    EndPaint(window, &paint);
    EXPECT_EQ(GetWindowSurface(window)->Pixel(1, 1), RGB(200, 210, 220));
    EXPECT_EQ(GetWindowSurface(window)->Pixel(7, 5), RGB(255, 255, 255));  // outside the update

    // The order matters: the window holds the class and the class holds the brush, so they go in
    // that order.
    DestroyWindow(window);
    UnregisterClassA("AnnovexBrushedWindow", nullptr);
    DeleteObject(brush);
}

}  // namespace
