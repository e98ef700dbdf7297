// The clipboard inside the process: opening is exclusive, data is the clipboard's once set,
// text converts between the ANSI and UTF-16 formats, and an ownerless clipboard takes nothing;
// the global-memory blocks under it keep their sizes and lock counts.
#include "platform/user/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "tests/support/TestWindows.h"

namespace {

// Makes a movable block holding the text and its terminator. It is unlocked again before it is
// returned, and it belongs to the caller until the clipboard accepts it.
HGLOBAL TextBlock(const char* text) {
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    return block;
}

// The clipboard is shared by the whole process, so each test clears it before and after; otherwise
// data or an open state left by one test would reach the next.
class ClipboardTests : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    void Clear() {
        const HWND window = windows_.TopLevel();
        // Nobody may hold the clipboard before it can be emptied. A clipboard opened by no window
        // reports a null window too, so the failing OpenClipboard is what detects that case. The
        // loop ends only when the open succeeds, which leaves it open for EmptyClipboard.
        while (GetOpenClipboardWindow() != nullptr || !OpenClipboard(window))
            CloseClipboard();
        EmptyClipboard();
        CloseClipboard();
        // The window serves only to open the clipboard, so it goes once that is closed.
        DestroyWindow(window);
    }
    TestWindows windows_;
};

TEST_F(ClipboardTests, TextPutOnItStaysAndConvertsToUnicode) {
    const HWND dialog = windows_.TopLevel();
    ASSERT_TRUE(OpenClipboard(dialog));
    // Emptying makes the window that opened the clipboard its owner, which SetClipboardData needs.
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("Part \x80 12");
    // Success returns the handle that was passed in, and from then on the clipboard owns the
    // block, so the test does not free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), dialog);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only CF_TEXT was set; the UTF-16 format counts as available because it can be converted from
    // it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // Reading needs it open.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));

    const HWND edit = windows_.Child(dialog, 2003);
    ASSERT_TRUE(OpenClipboard(edit));
    HANDLE text = GetClipboardData(CF_TEXT);
    // The reader gets the very block that was set and not a copy, so it may lock and unlock it but
    // must not free it.
    ASSERT_EQ(text, block);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), "Part \x80 12");
    GlobalUnlock(text);
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    // The string is built up to the first zero unit, so the converted block has to carry its own
    // terminator. The byte 0x80 is the euro sign in the ANSI code page, hence U+20AC.
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))), u"Part \u20AC 12");
    GlobalUnlock(wide);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTests, OpeningIsExclusiveAndAnOwnerlessClipboardTakesNothing) {
    const HWND first = windows_.TopLevel();
    const HWND second = windows_.TopLevel();
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_TRUE(OpenClipboard(first));  // the same window again
    EXPECT_FALSE(OpenClipboard(second));
    // A null window counts as another opener while a window holds the clipboard.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetOpenClipboardWindow(), first);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, TextBlock("lost")), nullptr);  // not open

    // Emptied while opened by no window: there is no owner to keep the data.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
    // GlobalFree returns null on success, which proves that the refused block was never taken
    // over.
    EXPECT_EQ(GlobalFree(block), nullptr);  // still the caller's

    // Emptying frees what it held, so its handles are stale afterwards.
    ASSERT_TRUE(OpenClipboard(first));
    // This call makes the first window the owner; the clipboard was last emptied with no window,
    // and data would be refused again without it.
    EmptyClipboard();
    HGLOBAL held = TextBlock("held");
    SetClipboardData(CF_TEXT, held);
    EmptyClipboard();
    // A size of 0 is the answer for a handle whose block is gone.
    EXPECT_EQ(GlobalSize(held), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    CloseClipboard();
}

TEST_F(ClipboardTests, FormatsAreRegisteredOnceAndListedInOrder) {
    const UINT format = RegisterClipboardFormatA("Annovex Markup");
    EXPECT_GE(format, 0xC000u);
    // The ANSI and UTF-16 forms share one table of names and ignore case, so this finds the
    // earlier number.
    EXPECT_EQ(RegisterClipboardFormatW(u"ANNOVEX MARKUP"), format);
    EXPECT_NE(RegisterClipboardFormatA("Annovex Symbol"), format);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);

    const HWND window = windows_.TopLevel();
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(format, GlobalAlloc(GMEM_MOVEABLE, 16));
    SetClipboardData(CF_TEXT, TextBlock("a"));
    // Enumeration starts from 0, continues from the format returned last and ends with 0. It
    // follows the order of setting, so the registered format comes before CF_TEXT although its
    // number is higher.
    EXPECT_EQ(EnumClipboardFormats(0), format);
    EXPECT_EQ(EnumClipboardFormats(format), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
    CloseClipboard();
}

TEST(GlobalMemoryTests, BlocksKeepSizeLocksAndRefuseStaleHandles) {
    HGLOBAL movable = GlobalAlloc(GHND, 10);
    ASSERT_NE(movable, nullptr);
    EXPECT_EQ(GlobalSize(movable), 10u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(movable));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[9], 0);  // zeroed
    // The handle of a movable block is not its address; GlobalHandle leads back from the address
    // to the handle.
    EXPECT_NE(static_cast<void*>(bytes), movable);
    EXPECT_EQ(GlobalHandle(bytes), movable);
    // A second lock returns the same address and raises the count to 2, which is why two unlocks
    // follow.
    EXPECT_EQ(GlobalLock(movable), bytes);
    EXPECT_TRUE(GlobalUnlock(movable));   // one lock left
    // FALSE stands both for the last unlock and for a failure, so the last error has to tell them
    // apart: success here, an error for the unlock after it.
    EXPECT_FALSE(GlobalUnlock(movable));  // the last one
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(movable));  // not locked
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    bytes = static_cast<BYTE*>(GlobalLock(movable));
    bytes[0] = 0x5A;
    // Growing from 10 to 100 bytes could move the block under the pointer held by the lock. Once
    // unlocked, the same request succeeds and keeps the handle and the contents.
    EXPECT_EQ(GlobalReAlloc(movable, 100, 0), nullptr);  // locked: it would move
    GlobalUnlock(movable);
    ASSERT_EQ(GlobalReAlloc(movable, 100, 0), movable);
    EXPECT_EQ(GlobalSize(movable), 100u);
    EXPECT_EQ(static_cast<BYTE*>(GlobalLock(movable))[0], 0x5A);
    GlobalUnlock(movable);

    // A fixed block is its own handle.
    HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    GlobalUnlock(fixed);

    EXPECT_EQ(GlobalFree(movable), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    // GlobalFree reports failure by returning the handle it was given.
    EXPECT_EQ(GlobalFree(movable), movable);  // freed already
    EXPECT_EQ(GlobalLock(movable), nullptr);
    EXPECT_EQ(GlobalSize(fixed), 0u);
    // The complement of zero is the largest SIZE_T, a request no allocation can meet.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~SIZE_T{0}), nullptr);
}

}  // namespace
