// Menus in resource scripts: MENU and MENUEX compile to Windows' two menu template layouts
// byte for byte, read back into the same tree by id, and every mistake is reported with its
// file and line; damaged templates are refused without reading past them.
#include <gtest/gtest.h>

#include "platform/resources/MenuResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/user/Menu.h"
#include "tests/support/ScriptFixture.h"

namespace {

using resources::MenuTemplate;
using resources::ResourceEntry;
using resources::ResourceId;

// Compiles the script and gives the bytes of the menu with this id; 4 is Windows' resource type
// for menus.
std::vector<BYTE> MenuBytes(ScriptFixture& fixture, const std::string& script, WORD id) {
    return fixture.CompiledBytes(script, 4, id);
}

TEST(ResourceMenuTests, CompilesBothLayoutsByteForByte) {
    ScriptFixture fixture;
    // In the MENU layout an item is a flag word, an id word and zero-ended UTF-16 text, but a
    // popup has no id word. 0x90 is popup 0x10 plus last-of-level 0x80, and 0x88 is checked 0x08
    // plus 0x80. The end mark is all that closes a level, so losing it would run later items into
    // the wrong menu. A separator is written as flags, id and text all zero. The comma before
    // CHECKED may be left out.
    EXPECT_EQ(MenuBytes(fixture, R"(1 MENU DISCARDABLE
BEGIN
    POPUP "&F"
    BEGIN
        MENUITEM "&A", 100, GRAYED
        MENUITEM SEPARATOR
        MENUITEM "B", 101 CHECKED
    END
END
)",
                        1),
              (std::vector<BYTE>{0,    0, 0,   0,                        // header
                                 0x90, 0, '&', 0, 'F', 0, 0,   0,        // popup, last of its level
                                 0x01, 0, 100, 0, '&', 0, 'A', 0, 0, 0,  // grayed
                                 0,    0, 0,   0, 0,   0,                // separator
                                 0x88, 0, 101, 0, 'B', 0, 0,   0}));     // checked, last
    // The extended layout aligns each item's text to four bytes and gives popups a help id.
    EXPECT_EQ(MenuBytes(fixture, R"(#include "platform/resources/WindowStyles.h"
2 MENUEX
BEGIN
    POPUP "&F", 200, MFT_STRING, MFS_ENABLED, 7
    BEGIN
        MENUITEM "A", 201, MFT_STRING, MFS_CHECKED
        MENUITEM SEPARATOR
    END
END
)",
                        2),
              (std::vector<BYTE>{1,   0, 4,   0, 0, 0, 0, 0,                         // header
                                 0,   0, 0,   0, 0, 0, 0, 0, 200, 0, 0, 0, 0x81, 0,  // popup
                                 '&', 0, 'F', 0, 0, 0, 7, 0, 0,   0,                 // help id
                                 0,   0, 0,   0, 8, 0, 0, 0, 201, 0, 0, 0, 0,    0,  // checked
                                 'A', 0, 0,   0, 0, 0,                               // padded
                                 0,   8, 0,   0, 0, 0, 0, 0, 0,   0, 0, 0, 0x80, 0,  // separator
                                 0,   0}));
}

// Nests three levels of popups and puts items after a nested level, so that a reader which loses
// its place when a level ends would give wrong ids or counts. The second menu uses braces for
// BEGIN and END and is in the extended layout.
TEST(ResourceMenuTests, LoadsNestedMenusByIdAsTheyWereWritten) {
    ScriptFixture fixture;
    fixture.files["res/resource.h"] = "#define IDM_MARKUP 146\n#define ID_LINE 148\n";
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(fixture.Compile(R"(#include "resource.h"
IDM_MARKUP MENU
BEGIN
    POPUP "Mar&kup"
    BEGIN
        MENUITEM "&New Layer", 205
        POPUP "&Draw", GRAYED
        BEGIN
            POPUP "&Line"
            BEGIN
                MENUITEM "&Freehand", 150
                MENUITEM "&Line", ID_LINE, MENUBREAK, INACTIVE
            END
            MENUITEM "&Text", 159
        END
        MENUITEM SEPARATOR
        MENUITEM "Preferen&ces...", 156, HELP
    END
END
#include "platform/resources/WindowStyles.h"
Context MENUEX { POPUP "Symbols" { MENUITEM "Delete", 1034,, MFS_GRAYED } }
)",
                                entries, error))
        << error;
    HMODULE module = fixture.LoadAsModule(entries);
    ASSERT_NE(module, nullptr);

    std::optional<MenuTemplate> menu = resources::LoadMenuTemplate(module, MAKEINTRESOURCEA(146));
    ASSERT_TRUE(menu.has_value());
    EXPECT_FALSE(menu->extended);
    ASSERT_EQ(menu->items.size(), 1u);
    const auto& markup = menu->items[0];
    EXPECT_TRUE(markup.popup);
    EXPECT_EQ(markup.text, u"Mar&kup");
    ASSERT_EQ(markup.items.size(), 4u);
    EXPECT_EQ(markup.items[0].id, 205u);
    const auto& draw = markup.items[1];
    EXPECT_TRUE(draw.popup);
    // A popup keeps its popup bit in the flags beside its options.
    EXPECT_EQ(draw.flags, MF_GRAYED | MF_POPUP);
    ASSERT_EQ(draw.items.size(), 2u);
    ASSERT_EQ(draw.items[0].items.size(), 2u);
    EXPECT_EQ(draw.items[0].items[1].text, u"&Line");
    EXPECT_EQ(draw.items[0].items[1].id, 148u);
    // This is the last item of its level, yet the flags hold just the script's options: the end
    // mark 0x80 belongs to the layout and is taken out on reading. INACTIVE becomes MF_DISABLED.
    EXPECT_EQ(draw.items[0].items[1].flags, MF_MENUBREAK | MF_DISABLED);
    EXPECT_EQ(draw.items[1].id, 159u);  // after the nested level ended
    // The MENU layout has no separator flag, so the reader has to tell one by its empty fields.
    EXPECT_TRUE(markup.items[2].separator);
    EXPECT_FALSE(markup.items[3].separator);
    EXPECT_EQ(markup.items[3].flags, MF_HELP);

    // A text name in any case; the empty argument keeps the type at 0.
    std::optional<MenuTemplate> context = resources::LoadMenuTemplate(module, u"CONTEXT");
    ASSERT_TRUE(context.has_value());
    EXPECT_TRUE(context->extended);
    ASSERT_EQ(context->items.size(), 1u);
    ASSERT_EQ(context->items[0].items.size(), 1u);
    EXPECT_EQ(context->items[0].items[0].id, 1034u);
    EXPECT_EQ(context->items[0].items[0].type, 0u);
    EXPECT_EQ(context->items[0].items[0].state, MFS_GRAYED);

    // No menu has the id 147, and a lookup that fails gives an empty optional.
    EXPECT_FALSE(resources::LoadMenuTemplate(module, MAKEINTRESOURCEA(147)).has_value());
    FreeLibrary(module);
}

// Goes one step further than the template test: the same kind of script must end up as live menus
// that the Win32 calls can query, from both layouts.
TEST(ResourceMenuTests, LoadMenuBuildsTheMenuOfTheTemplate) {
    ScriptFixture fixture;
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(fixture.Compile(R"(#include "platform/resources/WindowStyles.h"
146 MENU
BEGIN
    POPUP "Mar&kup"
    BEGIN
        MENUITEM "&New Layer", 205, CHECKED
        POPUP "&Draw", GRAYED
        BEGIN
            MENUITEM "&Line", 148
        END
        MENUITEM SEPARATOR
        MENUITEM "Preferen&ces...", 156, GRAYED
    END
END
Context MENUEX { POPUP "Symbols" { MENUITEM "Delete", 1034,, MFS_GRAYED
                                   MENUITEM "", 0, MFT_SEPARATOR
                                   MENUITEM "Copy", 1035,, MFS_CHECKED } }
)",
                                entries, error))
        << error;
    HMODULE module = fixture.LoadAsModule(entries);
    ASSERT_NE(module, nullptr);

    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(146));
    ASSERT_NE(menu, nullptr);
    // The menu bar holds just the popup; the items are one level down, in its submenu.
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    HMENU markup = GetSubMenu(menu, 0);
    ASSERT_NE(markup, nullptr);
    ASSERT_EQ(GetMenuItemCount(markup), 4);
    EXPECT_EQ(GetMenuItemID(markup, 0), 205u);
    EXPECT_NE(GetMenuState(markup, 205, MF_BYCOMMAND) & MF_CHECKED, 0u);
    HMENU draw = GetSubMenu(markup, 1);
    ASSERT_NE(draw, nullptr);
    // The popup is asked for by position because a popup in a MENU script has no id to find it by.
    EXPECT_NE(GetMenuState(markup, 1, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuItemID(draw, 0), 148u);
    EXPECT_EQ(GetMenuItemID(markup, 2), 0u);  // the separator
    EXPECT_NE(GetMenuState(markup, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(markup, 156, MF_BYCOMMAND) & MF_GRAYED, 0u);
    char16_t text[32] = {};
    // The return value is the length without the terminator, and the ampersand that marks the
    // access key counts: "Mar&kup" is 7.
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION), 7);
    EXPECT_EQ(std::u16string(text), u"Mar&kup");
    // Destroying a menu also destroys its submenus, so markup and draw must not be used or
    // destroyed after this.
    EXPECT_TRUE(DestroyMenu(menu));

    // The name in the script is Context; the wide call finds it in lower case.
    HMENU context = LoadMenuW(module, u"context");
    ASSERT_NE(context, nullptr);
    HMENU symbols = GetSubMenu(context, 0);
    ASSERT_EQ(GetMenuItemCount(symbols), 3);
    EXPECT_NE(GetMenuState(symbols, 1034, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // The separator's id is 0, so it is checked by position. In MENUEX it comes from the
    // MFT_SEPARATOR type on an ordinary item with empty text.
    EXPECT_NE(GetMenuState(symbols, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(symbols, 1035, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_TRUE(DestroyMenu(context));

    // A missing menu gives a null handle rather than an empty menu.
    EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCEA(147)), nullptr);
    FreeLibrary(module);
}

TEST(ResourceMenuTests, RefusesMistakesWithFileAndLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"1 MENU\nBEGIN\n MENUITEM \"a\", 1\n", "res/main.rc:3: menu without END"},
        {"1 MENU\nBEGIN\nEND\n", "res/main.rc:2: empty menu"},
        {"1 MENU BEGIN POPUP \"a\"\nBEGIN\nEND\nEND", "res/main.rc:2: empty menu"},
        {"1 MENU BEGIN\n MENUITEM \"a\" 1 END", "res/main.rc:2: expected ',' before '1'"},
        {"1 MENU BEGIN MENUITEM \"a\", 1,\n FLASHING END",
         "res/main.rc:2: unknown menu option FLASHING"},
        {"1 MENU BEGIN MENUITEM \"a\", 70000 END", "menu item id above 65535"},
        {"1 MENU BEGIN MENUITEM 5, 1 END", "expected the item's text"},
        {"1 MENU BEGIN\n ITEM \"a\", 1 END",
         "res/main.rc:2: expected MENUITEM or POPUP, not 'ITEM'"},
        {"1 MENU MENUITEM \"a\", 1", "expected BEGIN"},
        {"1 MENU BEGIN MENUITEM \"a\", UNDEFINED END", "expected a number, not 'UNDEFINED'"},
        {"1 MENUEX BEGIN MENUITEM \"a\", 1, (2 END", "expected ')'"},
        {"1 MENU BEGIN MENUITEM \"a\", 1 END\n1 MENU BEGIN MENUITEM \"b\", 2 END",
         "res/main.rc:2: resource defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new fixture for each case keeps files and results of one script from reaching the
        // next.
        EXPECT_TRUE(ScriptFixture().Refuses(c.script, c.expected));
    }
    // Nesting without bound is refused rather than followed.
    std::string deep = "1 MENU BEGIN ";
    // The forty popups hold no item and are never closed, so the depth limit has to strike before
    // the checks for an empty menu or a missing END.
    for (int i = 0; i < 40; ++i)
        deep += "POPUP \"p\" BEGIN ";
    EXPECT_TRUE(ScriptFixture().Refuses(deep, "menus nested too deeply"));
}

// Templates are binary input whose texts and levels have no stored length, so the parser can learn
// of a cut just by running into it; each step must check what is left.
TEST(ResourceMenuTests, DamagedTemplatesAreRefusedAtEveryLength) {
    ScriptFixture fixture;
    for (const char* script :
         {"1 MENU BEGIN POPUP \"ab\" BEGIN MENUITEM \"c\", 1 MENUITEM \"d\", 2 END END",
          "1 MENUEX BEGIN POPUP \"ab\", 5 BEGIN MENUITEM \"c\", 1 MENUITEM SEPARATOR END END"}) {
        SCOPED_TRACE(script);
        // Whole templates must parse first, or the refusals below would prove nothing.
        std::vector<BYTE> bytes = MenuBytes(fixture, script, 1);
        MenuTemplate menu;
        std::string reason;
        ASSERT_TRUE(resources::ParseMenuTemplate(bytes.data(), bytes.size(), menu, &reason))
            << reason;
        // Every shorter prefix but the extended layout's dropped last padding is refused.
        for (size_t length = 0; length < bytes.size(); ++length) {
            // A new template for each length, so that nothing read from an earlier prefix is
            // carried over.
            MenuTemplate cut;
            EXPECT_FALSE(resources::ParseMenuTemplate(bytes.data(), length, cut, &reason))
                << length;
        }
    }
    // Apart from the version word 2, this is a complete MENU template: a zero header size, then
    // one last item with id 1 and empty text. The version alone must cause the refusal.
    const std::vector<BYTE> unknownVersion{2, 0, 0, 0, 0x80, 0, 1, 0, 0, 0};
    MenuTemplate menu;
    std::string reason;
    EXPECT_FALSE(
        resources::ParseMenuTemplate(unknownVersion.data(), unknownVersion.size(), menu, &reason));
    // Popups opened without end: refused at the depth limit, not by running out of stack.
    std::vector<BYTE> deep{0, 0, 0, 0};
    for (int i = 0; i < 100000; ++i) {
        // Four bytes make one popup: flag 0x10 without the end mark, then an empty text. Each one
        // therefore opens inside the one before, 100000 levels deep.
        deep.insert(deep.end(), {0x10, 0, 0, 0});
    }
    EXPECT_FALSE(resources::ParseMenuTemplate(deep.data(), deep.size(), menu, &reason));
    // The data also ends without closing its levels, so the reason matters: it shows that the
    // limit stopped the parser before it reached the end.
    EXPECT_EQ(reason, "menus nested too deeply");
}

}  // namespace
