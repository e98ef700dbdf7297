// The current edition's user-interface resources as the resource module holds them: the menus
// with their commands in order, the dialogs with their frames and controls, the tools' cursors
// with their hotspots, and the new category's picture.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/resources/BitmapResources.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/user/Cursor.h"

namespace {

// Fixture that loads the resource module before each test and frees it afterwards, so the tests
// share no handle. They look resources up by number in module_ and compare what the platform's
// loaders return with tables of expected values.
class ModuleResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test looks up resources
        // through a null handle.
        module_ = LoadLibraryA(ANNOVEX_RESOURCE_MODULE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { FreeLibrary(module_); }
    HMODULE module_ = nullptr;
};

// The command ids of a menu's items, depth first, 0 for a separator.
std::vector<UINT> CommandsOf(const std::vector<resources::MenuTemplateItem>& items) {
    std::vector<UINT> ids;
    // The lambda calls itself for nested popups, so it needs a named std::function that it can
    // capture by reference.
    std::function<void(const std::vector<resources::MenuTemplateItem>&)> walk =
        [&](const std::vector<resources::MenuTemplateItem>& level) {
            for (const auto& item : level) {
                // A popup adds no entry of its own, only those of its children. A popup holding 5,
                // a separator and 7, followed by item 9, gives 5, 0, 7, 9.
                if (item.popup)
                    walk(item.items);
                else
                    ids.push_back(item.separator ? 0 : item.id);
            }
        };
    walk(items);
    return ids;
}

TEST_F(ModuleResourcesTest, MenusHoldTheirCommandsInOrder) {
    struct Case {
        WORD id;
        std::u16string popup;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {146, u"Mar&kup", {205, 1027, 1028, 1029, 0,   154, 150, 148, 149, 153, 152,
                           151, 200,  159,  0,    158, 157, 0,   155, 0,   156}},
        {238,
         u"&Callouts and Symbols",
         {1025, 0, 1024, 1000, 0, 1001, 1023, 0, 1003, 1004, 0, 1005, 1006}},
        {116, u"&Edit", {57635, 57634, 57637, 57632}},
        {263, u"&Actions", {1030}},
        {264, u"Symbol Context Menu", {1034, 1035, 1036}},
        {265, u"Category Context Menu", {1038, 1039}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto menu = resources::LoadMenuTemplate(module_, MAKEINTRESOURCEA(c.id));
        ASSERT_TRUE(menu.has_value());
        // Each of these menus is a single popup that holds the commands. The check is fatal
        // because items[0] is read next.
        ASSERT_EQ(menu->items.size(), 1u);
        EXPECT_EQ(menu->items[0].text, c.popup);
        EXPECT_EQ(CommandsOf(menu->items[0].items), c.commands);
    }
    // The texts are checked on this menu alone. The tab in a text separates the label from the
    // shortcut shown beside it.
    auto edit = resources::LoadMenuTemplate(module_, MAKEINTRESOURCEA(116));
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->items[0].items[0].text, u"Cu&t\tCtrl+X");
    EXPECT_EQ(edit->items[0].items[3].text, u"&Delete\tDel");
}

TEST_F(ModuleResourcesTest, DialogsHaveTheirFramesAndControls) {
    struct Case {
        WORD id;
        const char* title;
        const char* face;
        short cx, cy;
        // Control ids in template order. An id may repeat, as 0xFFFF does in dialog 247, so the
        // lists are compared by position and not as sets.
        std::vector<DWORD> controls;
    };
    const Case cases[] = {
        {114, "Markup Text", "MS Sans Serif", 316, 224, {2018, 2005, 2020, 2006,   2021, 2007, 2022,
                                                         2004, 2023, 2001, 0xFFFF, 2008, 2024, 2000,
                                                         2040, 2041, 2042, 2043,   1,    2}},
        {131,
         "Markup Text",
         "MS Sans Serif",
         316,
         197,
         {2018, 2005, 2020, 2006, 2021, 2007, 2022, 2004, 2023, 2003, 2040, 2041, 2042, 2043, 1,
          2}},
        {120, "Confirm to Remove All", "MS Sans Serif", 186, 60, {1, 2, 2002}},
        {242,
         "Callout - Symbol Manager",
         "MS Shell Dlg",
         360,
         274,
         {2037, 2028, 2036, 2, 2030, 2055, 2039, 2029, 2054}},
        {247,
         "Symbol Manager - Create New Category",
         "MS Shell Dlg",
         274,
         89,
         {0xFFFF, 2033, 0xFFFF, 2034, 2035, 1, 2}},
        {266, "Copy to Category", "MS Shell Dlg", 195, 214, {2060, 2059, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DialogTemplate dialog;
        ASSERT_TRUE(LoadDialogTemplate(module_, MAKEINTRESOURCEA(c.id), &dialog));
        EXPECT_EQ(dialog.title, c.title);
        EXPECT_EQ(dialog.faceName, c.face);
        // The point size is the same for all six dialogs and therefore has no column in the table.
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.cx, c.cx);
        EXPECT_EQ(dialog.cy, c.cy);
        std::vector<DWORD> ids;
        for (const DialogItemTemplate& item : dialog.items)
            ids.push_back(item.id);
        // Comparing whole vectors makes a missing, extra or reordered control fail, not just a
        // wrong id.
        EXPECT_EQ(ids, c.controls);
    }
    DialogTemplate confirm;
    ASSERT_TRUE(LoadDialogTemplate(module_, MAKEINTRESOURCEA(120), &confirm));
    // Item 2 is the control with id 2002, the last in the table's row for dialog 120.
    EXPECT_EQ(confirm.items[2].text,
              "You have selected to remove all markups.\n  If you wish to continue, select OK.");
    DialogTemplate manager;
    ASSERT_TRUE(LoadDialogTemplate(module_, MAKEINTRESOURCEA(242), &manager));
    // Item 0 is control 2037. Its window class is checked first because the style bit below has
    // this meaning only for a list view.
    EXPECT_EQ(manager.items[0].className, "SysListView32");
    EXPECT_NE(manager.items[0].style & 0x200u, 0u);  // LVS_EDITLABELS
}

TEST_F(ModuleResourcesTest, ToolCursorsAre32PixelsWithTheirHotspotOnTheFigure) {
    for (int id :
         {122, 124, 126, 128, 130, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 145}) {
        SCOPED_TRACE(id);
        HCURSOR cursor = LoadCursorA(module_, MAKEINTRESOURCEA(static_cast<WORD>(id)));
        ASSERT_NE(cursor, nullptr);
        CursorShape shape;
        ASSERT_TRUE(GetCursorShape(cursor, &shape));
        EXPECT_EQ(shape.size.cx, 32);
        EXPECT_EQ(shape.size.cy, 32);
        // Cursor 135 is the one exception; the other cursors share the hotspot (7, 6).
        const POINT expected = id == 135 ? POINT{11, 20} : POINT{7, 6};
        EXPECT_EQ(shape.hotspot.x, expected.x);
        EXPECT_EQ(shape.hotspot.y, expected.y);
        // The hotspot's pixel is black (neither kept nor inverted), the corner transparent.
        const size_t hot = static_cast<size_t>(expected.y) * 32 + static_cast<size_t>(expected.x);
        // The masks are indexed with one entry per pixel, 32 to a row: (7, 6) is 6 * 32 + 7 = 199
        // and (11, 20) is 651. The size must hold before they are indexed.
        ASSERT_EQ(shape.andMask.size(), 32u * 32u);
        EXPECT_EQ(shape.andMask[hot], 0);
        EXPECT_EQ(shape.xorMask[hot], 0);
        // Index 992 is the first pixel of the last row. An AND bit of 1 keeps the screen's pixel
        // there.
        EXPECT_EQ(shape.andMask[31 * 32], 1);
    }
}

TEST_F(ModuleResourcesTest, TheNewCategoryPictureIs64Square) {
    HBITMAP picture = LoadBitmapA(module_, MAKEINTRESOURCEA(259));
    ASSERT_NE(picture, nullptr);
    BITMAP description{};
    // GetObject returns the number of bytes it stored, and 0 when it fails.
    ASSERT_NE(GetObject(picture, sizeof(description), &description), 0);
    EXPECT_EQ(description.bmWidth, 64);
    EXPECT_EQ(description.bmHeight, 64);
    // A bitmap from LoadBitmap belongs to the caller, so freeing the module is no substitute for
    // this call.
    DeleteObject(picture);
}

}  // namespace
