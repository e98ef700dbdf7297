// Cursors: system cursors shared by id, a module's group cursors read from Windows' resource
// layout (hotspot and masks kept, damaged bytes refused), SetCursor's previous cursor and the
// cursor each window was given while it handled a message.
#include "platform/user/Cursor.h"

#include <gtest/gtest.h>

#include "platform/base/ByteWriter.h"
#include "platform/loader/Module.h"
#include "platform/resources/ResourceBundle.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindows.h"

namespace {

// One RT_CURSOR resource: 32 x 32, hotspot (7, 6); the XOR mask has one pixel set at (x, y)
// (counted from the top) and the AND mask is all set but that pixel.
std::vector<BYTE> CursorBytes(int x, int y) {
    std::vector<BYTE> bytes;
    ByteWriter out(bytes);
    // The two hotspot words come before the bitmap header, so the header starts at byte 4. The
    // damaged-byte cases further down count their offsets from there.
    out.PutU16LE(7);
    out.PutU16LE(6);
    out.PutU32LE(40);
    out.PutU32LE(32);
    // The height is twice the cursor's 32 rows because the XOR mask and the AND mask are stacked
    // in one bitmap.
    out.PutU32LE(64);
    out.PutU16LE(1);
    out.PutU16LE(1);
    // The fields so far fill 16 bytes of the 40-byte header, and six zero doublewords fill the
    // other 24. Uncompressed is among the things they state.
    for (int i = 0; i < 6; ++i)
        out.PutU32LE(0);
    // A bitmap of one bit a pixel carries two palette entries, here black for 0 and white for 1,
    // between the header and the masks.
    out.PutU32LE(0x000000);
    out.PutU32LE(0xFFFFFF);
    // 32 pixels at one bit take 4 bytes, which is already a doubleword, so rows need no padding.
    std::vector<BYTE> xorMask(32 * 4, 0);
    std::vector<BYTE> andMask(32 * 4, 0xFF);
    const size_t row = static_cast<size_t>(31 - y) * 4;  // bottom-up rows
    // The leftmost pixel is the highest bit. For (11, 20) the row starts at (31 - 20) * 4 = 44,
    // the byte is 45 and the bit is 0x80 >> 3 = 0x10.
    xorMask[row + static_cast<size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    andMask[row + static_cast<size_t>(x / 8)] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
    bytes.insert(bytes.end(), xorMask.begin(), xorMask.end());
    bytes.insert(bytes.end(), andMask.begin(), andMask.end());
    return bytes;
}

// Builds a cursor group directory with a single entry: a 6-byte header (reserved, type 2 for
// cursors, count 1) and 14 bytes that end in the number of the RT_CURSOR resource holding the
// image. The result is 20 bytes long.
std::vector<BYTE> GroupBytes(WORD imageId, DWORD imageSize) {
    std::vector<BYTE> bytes;
    ByteWriter out(bytes);
    out.PutU16LE(0);
    out.PutU16LE(2);
    out.PutU16LE(1);
    out.PutU16LE(32);
    // The entry's height is doubled like the one in the image's own header.
    out.PutU16LE(64);
    out.PutU16LE(1);
    out.PutU16LE(1);
    out.PutU32LE(imageSize);
    out.PutU16LE(imageId);
    return bytes;
}

// Loading the same system id twice must give the same handle, and a system cursor must survive
// DestroyCursor, since other holders share it.
TEST(CursorTests, SystemCursorsAreSharedByIdAndUnknownIdsRefused) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(cross, nullptr);
    EXPECT_NE(arrow, cross);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(142)), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, "arrow"), nullptr);

    CursorShape shape;
    ASSERT_TRUE(GetCursorShape(cross, &shape));
    EXPECT_EQ(shape.systemId, 32515);
    EXPECT_TRUE(DestroyCursor(arrow));  // shared: stays usable
    EXPECT_TRUE(GetCursorShape(arrow, &shape));
}

// Reads one well-formed image back through its shape, then spoils the same bytes one field at a
// time. Each spoiled copy must be refused with null.
TEST(CursorTests, ResourceBytesGiveTheHotspotAndMasks) {
    const std::vector<BYTE> bytes = CursorBytes(7, 6);
    const HCURSOR cursor = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()),
                                                    FALSE, 0x00030000, 0, 0, 0);
    ASSERT_NE(cursor, nullptr);
    CursorShape shape;
    ASSERT_TRUE(GetCursorShape(cursor, &shape));
    EXPECT_EQ(shape.hotspot.x, 7);
    EXPECT_EQ(shape.hotspot.y, 6);
    EXPECT_EQ(shape.size.cx, 32);
    EXPECT_EQ(shape.size.cy, 32);
    // The shape holds one byte a pixel with the top row first, so pixel (7, 6) is at 6 * 32 + 7 =
    // 199 although the resource stores its rows bottom-up.
    EXPECT_EQ(shape.xorMask[6 * 32 + 7], 1);
    EXPECT_EQ(shape.xorMask[0], 0);
    EXPECT_EQ(shape.andMask[6 * 32 + 7], 0);
    EXPECT_EQ(shape.andMask[31 * 32 + 31], 1);
    EXPECT_TRUE(DestroyCursor(cursor));
    // Unlike a system cursor, one made from bytes is not shared, so destroying it ends its handle.
    EXPECT_FALSE(GetCursorShape(cursor, &shape));

    // Damaged bytes never make a cursor, and never read past what they are.
    struct Case {
        const char* what;
        size_t offset;
        BYTE value;
        size_t size;
    };
    // Offsets are the 4 hotspot bytes plus the field's place in the header: 8 for height, 14 for
    // bits a pixel, 16 for compression. The truncated cases write back the 7 that byte 0 already
    // holds, so their length alone is wrong.
    const Case cases[] = {
        {"truncated masks", 0, 7, bytes.size() - 1},
        {"truncated header", 0, 7, 20},
        {"eight bits a pixel", 4 + 14, 8, bytes.size()},
        {"odd doubled height", 4 + 8, 63, bytes.size()},
        {"compressed", 4 + 16, 1, bytes.size()},
        {"bad header size", 4, 12, bytes.size()},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> broken = bytes;
        // The byte is changed while the copy still has its full length, so the offset is in range
        // whatever size follows.
        broken[c.offset] = c.value;
        broken.resize(c.size);
        EXPECT_EQ(CreateIconFromResourceEx(broken.data(), static_cast<DWORD>(broken.size()), FALSE,
                                           0x00030000, 0, 0, 0),
                  nullptr)
            << c.what;
    }
}

TEST(CursorTests, ModuleGroupCursorsLoadOnceByNumberAndName) {
    using resources::ResourceEntry;
    using resources::ResourceId;
    const std::vector<BYTE> image = CursorBytes(11, 20);
    std::vector<ResourceEntry> entries;
    // Type 1 is RT_CURSOR and type 12 RT_GROUP_CURSOR. The groups are what LoadCursor looks up;
    // they lead to the image through its number, 3.
    entries.push_back({ResourceId::Number(1), ResourceId::Number(3), image});
    entries.push_back({ResourceId::Number(12), ResourceId::Number(135),
                       GroupBytes(3, static_cast<DWORD>(image.size()))});
    entries.push_back({ResourceId::Number(12), ResourceId::Text(u"PENCIL"),
                       GroupBytes(3, static_cast<DWORD>(image.size()))});
    // A directory that claims more entries than its bytes hold.
    std::vector<BYTE> lying = GroupBytes(3, static_cast<DWORD>(image.size()));
    // Byte 4 is the low byte of the entry count. Nine entries would need 6 + 9 * 14 = 132 bytes,
    // and the directory has 20.
    lying[4] = 9;
    entries.push_back({ResourceId::Number(12), ResourceId::Number(136), lying});
    const std::vector<BYTE> bundle = resources::SerializeBundle(entries);
    TempFolder folder;
    folder.Write("cursors.dll", std::string(bundle.begin(), bundle.end()));
    const HMODULE module =
        LoadLibraryExA(folder.File("cursors.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);

    const HCURSOR pencil = LoadCursorA(module, MAKEINTRESOURCEA(135));
    ASSERT_NE(pencil, nullptr);
    // A second load must find the first one's cursor again instead of making another.
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(135)), pencil);
    CursorShape shape;
    ASSERT_TRUE(GetCursorShape(pencil, &shape));
    EXPECT_EQ(shape.module, module);
    EXPECT_EQ(shape.resourceId, 135);
    EXPECT_EQ(shape.hotspot.x, 7);
    EXPECT_EQ(shape.xorMask[20 * 32 + 11], 1);

    // Names match whatever their case, and the narrow and wide calls share one cursor.
    const HCURSOR named = LoadCursorA(module, "pencil");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(LoadCursorW(module, u"PENCIL"), named);
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(136)), nullptr);
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(999)), nullptr);
    FreeLibrary(module);
}

// Follows the current cursor through calls outside and inside a message, then through a stale
// handle and the class cursor.
TEST(CursorTests, SetCursorAnswersThePreviousAndMarksTheWindowBeingHandled) {
    TestWindows windows;
    const HWND view = windows.TopLevel();
    const HWND other = windows.TopLevel();
    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    windows.OnMessage([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            SetCursor(cross);
            return 1;
        }
        // Other messages get no answer here, which leaves WM_SETCURSOR at the end to the default
        // handling.
        return std::nullopt;
    });
    SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(GetWindowCursor(view), nullptr);  // set outside any message
    SendMessageA(view, WM_USER, 0, 0);
    EXPECT_EQ(GetWindowCursor(view), cross);
    EXPECT_EQ(GetWindowCursor(other), nullptr);
    EXPECT_EQ(SetCursor(nullptr), cross);

    // A stale cursor handle is refused and changes nothing.
    const std::vector<BYTE> bytes = CursorBytes(0, 0);
    const HCURSOR made = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()),
                                                  FALSE, 0x00030000, 0, 0, 0);
    DestroyCursor(made);
    SetCursor(wait);
    EXPECT_EQ(SetCursor(made), nullptr);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_FALSE(SetWindowCursor(view, made));

    // The class cursor answers WM_SETCURSOR over the client area.
    SetClassLongPtrA(view, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cross));
    // Cleared first, so that finding the cross afterwards proves the message set it.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageA(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), cross);
    // The class cursor belongs to the window class, not to this window, so it is taken back before
    // later tests use the class.
    SetClassLongPtrA(view, GCLP_HCURSOR, 0);
    SetCursor(nullptr);
}

TEST(CursorTests, CursorsFromMasksKeepTheirBits) {
    // 16 x 2: the AND mask's first pixel clear, the XOR mask's last pixel of row 1 set.
    const BYTE andPlane[4] = {0x7F, 0xFF, 0xFF, 0xFF};
    // A 16-pixel row takes two bytes, top row first. The last bit of the last byte is pixel 15 of
    // row 1, index 16 + 15 = 31 in the shape.
    const BYTE xorPlane[4] = {0x00, 0x00, 0x00, 0x01};
    const HCURSOR cursor = CreateCursor(nullptr, 3, 1, 16, 2, andPlane, xorPlane);
    ASSERT_NE(cursor, nullptr);
    CursorShape shape;
    ASSERT_TRUE(GetCursorShape(cursor, &shape));
    EXPECT_EQ(shape.andMask[0], 0);
    EXPECT_EQ(shape.andMask[1], 1);
    EXPECT_EQ(shape.xorMask[31], 1);
    EXPECT_EQ(shape.hotspot.x, 3);
    DestroyCursor(cursor);
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 0, 2, andPlane, xorPlane), nullptr);
}

}  // namespace
