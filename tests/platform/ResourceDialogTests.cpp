// Dialogs in resource scripts: DIALOG and DIALOGEX compile to Windows' dialog template
// layouts with the resource compiler's default control styles, read back by id with every
// control's class, text, style and place in dialog units, and every mistake is reported with
// its file and line; damaged templates are refused without reading past them.
#include <gtest/gtest.h>

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"
#include "tests/support/ScriptFixture.h"

namespace {

using resources::ResourceEntry;
using resources::ResourceId;

// WS_CHILD and WS_VISIBLE, which every control gets whether the script names them or not.
constexpr DWORD kChildVisible = 0x50000000;
constexpr DWORD kTabStop = 0x00010000, kGroup = 0x00020000, kBorder = 0x00800000;

// Resource type 5 is RT_DIALOG.
std::vector<BYTE> DialogBytes(ScriptFixture& fixture, const std::string& script, WORD id) {
    return fixture.CompiledBytes(script, 5, id);
}

// The expected bytes are put together by hand, field by field, so a wrong width, order or padding
// in the compiler can't cancel itself out in the parser. Both layouts are covered, as they differ
// in header, id width and field order.
TEST(ResourceDialogTests, CompilesTheTemplateLayoutsByteForByte) {
    ScriptFixture fixture;
    resources::ResourceWriter plain;
    // The script's STYLE doesn't name DS_SETFONT (0x40); the FONT statement adds it, and with it
    // the reader knows that a point size and a face name follow the title.
    plain.PutU32LE(0x80C800C0);  // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
    plain.PutU32LE(0);
    plain.PutU16LE(1);  // one control
    // Position and size are 16-bit words in the order x, y, cx, cy, for the dialog as for its
    // controls.
    for (int v : {0, 0, 186, 60})
        plain.PutU16LE(static_cast<WORD>(v));
    plain.PutU16LE(0);  // no menu
    plain.PutU16LE(0);  // the dialog class
    plain.PutText(u"Confirm");
    plain.PutU16LE(8);
    plain.PutText(u"MS Sans Serif");
    // Each control starts on a four-byte boundary, whatever length the texts before it have.
    plain.AlignToDword();
    // The script gives the button no style at all, so all of these bits are the defaults of
    // DEFPUSHBUTTON.
    plain.PutU32LE(0x50010001);  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
    plain.PutU32LE(0);
    for (int v : {35, 39, 50, 14})
        plain.PutU16LE(static_cast<WORD>(v));
    plain.PutU16LE(1);  // IDOK
    // 0xFFFF says that the next word is a class atom; anything else would be the first character
    // of a class name.
    plain.PutU16LE(0xFFFF);
    plain.PutU16LE(0x0080);  // Button
    plain.PutText(u"OK");
    // No creation data follows the control.
    plain.PutU16LE(0);
    EXPECT_EQ(DialogBytes(fixture, R"(#include "platform/resources/WindowStyles.h"
120 DIALOG DISCARDABLE 0, 0, 186, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Confirm"
FONT 8, "MS Sans Serif"
BEGIN
    DEFPUSHBUTTON "OK", IDOK, 35, 39, 50, 14
END
)",
                          120),
              plain.Data());

    resources::ResourceWriter extended;
    // Version 1 and then 0xFFFF mark the extended layout. A plain template has its style in these
    // four bytes, so a reader can tell the two apart from the start.
    extended.PutU16LE(1);
    extended.PutU16LE(0xFFFF);
    // The fifth number after DIALOGEX in the script.
    extended.PutU32LE(9);           // help id
    extended.PutU32LE(0x200);       // WS_EX_CLIENTEDGE
    // WS_POPUP, WS_BORDER and WS_SYSMENU make 0x80880000, and DS_SHELLFONT adds 0x48. That already
    // contains DS_SETFONT, so FONT changes nothing here.
    extended.PutU32LE(0x80880048);  // the default popup style with DS_SHELLFONT
    extended.PutU16LE(1);
    for (int v : {0, 0, 100, 50})
        extended.PutU16LE(static_cast<WORD>(v));
    extended.PutU16LE(0);
    extended.PutU16LE(0);
    extended.PutText(u"");
    extended.PutU16LE(9);
    extended.PutU16LE(700);  // weight
    extended.PutU8(1);       // italic
    extended.PutU8(0);       // charset
    extended.PutText(u"X");
    extended.AlignToDword();
    // An extended control puts its help id and extended style before the style; a plain one starts
    // with the style and has no help id.
    extended.PutU32LE(4);  // help id
    extended.PutU32LE(0);
    // CONTROL adds only WS_CHILD and WS_VISIBLE to the styles in the script, with no tab stop as
    // the button statements have.
    extended.PutU32LE(0x50000000 | 0x20 |
                      0x2);  // msctls_updown32 with UDS_ARROWKEYS | UDS_SETBUDDYINT
    for (int v : {1, 2, 3, 4})
        extended.PutU16LE(static_cast<WORD>(v));
    // 70000 doesn't fit in 16 bits, so a writer that kept the plain layout's word would cut it to
    // 4464.
    extended.PutU32LE(70000);  // ids of DIALOGEX are 32 bits
    // A class without an atom is stored by its name, with no 0xFFFF before it.
    extended.PutText(u"msctls_updown32");
    extended.PutText(u"");
    extended.PutU16LE(0);
    EXPECT_EQ(DialogBytes(fixture, R"(#include "platform/resources/WindowStyles.h"
7 DIALOGEX 0, 0, 100, 50, 9
STYLE WS_POPUP | WS_BORDER | WS_SYSMENU | DS_SHELLFONT
EXSTYLE WS_EX_CLIENTEDGE
FONT 9, "X", 700, 1, 0
{
    CONTROL "", 70000, "msctls_updown32", UDS_ARROWKEYS | UDS_SETBUDDYINT, 1, 2, 3, 4, 0, 4
}
)",
                          7),
              extended.Data());
}

TEST(ResourceDialogTests, LoadsEveryControlKindByIdWithItsDefaults) {
    ScriptFixture fixture;
    // The header is served from the fixture's own files. IDC_FACE is an expression, so the combo
    // box must come out with id 2005.
    fixture.files["res/resource.h"] =
        "#define IDD_TEXT 114\n#define IDC_TEXT 2001\n#define IDC_FACE (2000 + 5)\n";
    std::vector<ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(fixture.Compile(R"(#include "platform/resources/WindowStyles.h"
#include "resource.h"
IDD_TEXT DIALOG 0, 0, 316, 224
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU
CAPTION "Markup Text"
MENU 146
CLASS "AnnovexDialog"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Text:", 2023, 14, 36, 69, 11
    EDITTEXT        IDC_TEXT, 14, 48, 286, 78, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL
    COMBOBOX        IDC_FACE, 13, 17, 92, 62, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL
    GROUPBOX        "&Insert part information", IDC_STATIC, 14, 132, 241, 32
    CONTROL         "Include &label", 2024, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 139, 147, 56, 10
    AUTOCHECKBOX    "Include &label", 2042, 139, 179, 56, 10, NOT WS_TABSTOP
    PUSHBUTTON      "&Add", 2000, 202, 144, 41, 14
    DEFPUSHBUTTON   "OK", IDOK, 203, 204, 50, 14
    CTEXT           "You have selected to remove all markups.\n  If you wish to continue, select OK.", 2002, 25, 15, 135, 19
    RTEXT           "r", 3, 1, 1, 1, 1
    LISTBOX         2059, 7, 7, 181, 170, LBS_SORT | LBS_EXTENDEDSEL | WS_VSCROLL
    CONTROL         "List1", 2037, "SysListView32", LVS_ICON | LVS_EDITLABELS | LVS_ALIGNLEFT | WS_BORDER | WS_TABSTOP, 7, 25, 346, 215
    ICON            259, 4, -2, 3
    SCROLLBAR       5, 0, 0, 10, 100, SBS_VERT
    RADIOBUTTON     "a", 6, 0, 0, 5, 5
    AUTORADIOBUTTON "b", 7, 0, 0, 5, 5, WS_GROUP
    CHECKBOX        "c", 8, 0, 0, 5, 5
END
)",
                                entries, error))
        << error;
    HMODULE module = fixture.LoadAsModule(entries);
    ASSERT_NE(module, nullptr);
    DialogTemplate loaded;
    // Goes through a loaded module and a lookup by id, the way a program gets its dialogs, and not
    // straight from the compiled bytes.
    ASSERT_TRUE(LoadDialogTemplate(module, MAKEINTRESOURCEA(114), &loaded));
    const DialogTemplate* dialog = &loaded;
    EXPECT_EQ(dialog->id, 114);
    EXPECT_FALSE(dialog->extended);
    EXPECT_EQ(dialog->title, "Markup Text");
    // The styles in the script, and 0x40 for DS_SETFONT, which comes from the FONT line.
    EXPECT_EQ(dialog->style, 0x80000000u | 0x10000000u | 0x00C00000u | 0x00080000u | 0x40u);
    EXPECT_EQ(dialog->cx, 316);
    EXPECT_EQ(dialog->cy, 224);
    // A menu given by number is reported as text with a leading #, so one string field serves both
    // numbers and names.
    EXPECT_EQ(dialog->menu, "#146");
    EXPECT_EQ(dialog->className, "AnnovexDialog");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, "MS Sans Serif");

    struct Expected {
        DWORD id;
        const char* className;
        WORD atom;
        DWORD style;
        SHORT x, y, cx, cy;
    };
    // Styles are the statement's defaults with the script's added. EDITTEXT brings the border and
    // tab stop, and its script 0x4, 0x1000 and the scroll bar. NOT takes a default away:
    // AUTOCHECKBOX 2042 lacks the tab stop that its kind has by default. IDC_STATIC comes out as
    // 0xFFFF, and the icon, given no size, has 0 by 0. SysListView32 has no atom, hence the 0.
    const Expected expected[] = {
        {2023, "Static", 0x82, kChildVisible | kGroup | 0x0, 14, 36, 69, 11},
        {2001, "Edit", 0x81, kChildVisible | kBorder | kTabStop | 0x4 | 0x1000 | 0x00200000, 14, 48,
         286, 78},
        {2005, "ComboBox", 0x85, kChildVisible | kTabStop | 0x3 | 0x100 | 0x00200000, 13, 17, 92,
         62},
        {0xFFFF, "Button", 0x80, kChildVisible | 0x7, 14, 132, 241, 32},
        {2024, "Button", 0x80, kChildVisible | kTabStop | 0x3, 139, 147, 56, 10},
        {2042, "Button", 0x80, kChildVisible | 0x3, 139, 179, 56, 10},
        {2000, "Button", 0x80, kChildVisible | kTabStop | 0x0, 202, 144, 41, 14},
        {1, "Button", 0x80, kChildVisible | kTabStop | 0x1, 203, 204, 50, 14},
        {2002, "Static", 0x82, kChildVisible | kGroup | 0x1, 25, 15, 135, 19},
        {3, "Static", 0x82, kChildVisible | kGroup | 0x2, 1, 1, 1, 1},
        {2059, "ListBox", 0x83, kChildVisible | kBorder | 0x1 | 0x2 | 0x800 | 0x00200000, 7, 7, 181,
         170},
        {2037, "SysListView32", 0, kChildVisible | kBorder | kTabStop | 0x200 | 0x800, 7, 25, 346,
         215},
        {4, "Static", 0x82, kChildVisible | 0x3, -2, 3, 0, 0},
        {5, "ScrollBar", 0x84, kChildVisible | 0x1, 0, 0, 10, 100},
        {6, "Button", 0x80, kChildVisible | kTabStop | 0x4, 0, 0, 5, 5},
        {7, "Button", 0x80, kChildVisible | kTabStop | kGroup | 0x9, 0, 0, 5, 5},
        {8, "Button", 0x80, kChildVisible | kTabStop | 0x2, 0, 0, 5, 5},
    };
    // Must stop the test on a mismatch, since the loop indexes items by the size of the expected
    // table.
    ASSERT_EQ(dialog->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const DialogItemTemplate& control = dialog->items[i];
        EXPECT_EQ(control.id, expected[i].id);
        EXPECT_EQ(control.className, expected[i].className);
        EXPECT_EQ(control.classAtom, expected[i].atom);
        EXPECT_EQ(control.style, expected[i].style);
        EXPECT_EQ(control.x, expected[i].x);
        EXPECT_EQ(control.y, expected[i].y);
        EXPECT_EQ(control.cx, expected[i].cx);
        EXPECT_EQ(control.cy, expected[i].cy);
    }
    // The script's \n is two characters inside a raw literal; the resource compiler turns them
    // into one line feed.
    EXPECT_EQ(dialog->items[8].text,
              "You have selected to remove all markups.\n  If you wish to continue, select OK.");
    EXPECT_TRUE(dialog->items[12].textIsId);  // the icon's resource id
    EXPECT_EQ(dialog->items[12].textId, 259);
    // No dialog 115 was compiled, so the load fails. The wide form of the id macro works as well
    // as the ANSI one used above.
    EXPECT_FALSE(LoadDialogTemplate(module, MAKEINTRESOURCEW(115), &loaded));
    FreeLibrary(module);
}

TEST(ResourceDialogTests, RefusesMistakesWithFileAndLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"1 DIALOG 0, 0, 10\nBEGIN END", "res/main.rc:2: expected ',' before 'BEGIN'"},
        {"1 DIALOG 0, 0, 10, 40000 BEGIN END", "position or size 40000 out of range"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"a\", 1, 0, 0, 5, 5\n",
         "res/main.rc:3: dialog without END"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN\n SLIDER \"a\", 1, 0, 0, 5, 5 END",
         "res/main.rc:2: unknown control SLIDER"},
        {"1 DIALOG 0, 0, 10, 10\nSIZE 4\nBEGIN END", "res/main.rc:2: unknown dialog option 'SIZE'"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN PUSHBUTTON \"a\", 70000, 0, 0, 5, 5 END",
         "control id above 65535"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN PUSHBUTTON 5, 1, 0, 0, 5, 5 END",
         "expected the control's text"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN EDITTEXT 1, 0, 0, 5 END", "expected ','"},
        {"1 DIALOG 0, 0, 10, 10\nFONT 8, \"MS Sans Serif\", 700\nBEGIN END",
         "res/main.rc:2: FONT weight, italic and charset need DIALOGEX"},
        {"1 DIALOG 0, 0, 10, 10, 5 BEGIN END", "a dialog's help id needs DIALOGEX"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN LTEXT \"a\", 1, 0, 0, 5, 5, 0, 0, 7 END",
         "a control's help id needs DIALOGEX"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN CONTROL \"a\", 1, SysListView32, 0, 0, 0, 5, 5 END",
         "unknown control class; quote a class name"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN CONTROL \"a\", 1, \"\", 0, 0, 0, 5, 5 END",
         "empty control class"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_NOSUCH\nBEGIN END",
         "res/main.rc:2: expected a number, not 'WS_NOSUCH'"},
        {"1 DIALOG 0, 0, 10, 10\nCAPTION 5\nBEGIN END", "expected the caption's text"},
        {"#define LOOP LOOP\n1 DIALOG 0, 0, 10, LOOP BEGIN END", "nested too deeply"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE "
         "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "(((((((((1\nBEGIN END",
         "res/main.rc:2: expression nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new fixture for each script, so no state carries over from one case to the next.
        EXPECT_TRUE(ScriptFixture().Refuses(c.script, c.expected));
    }
}

TEST(ResourceDialogTests, DamagedTemplatesAreRefusedAtEveryLength) {
    ScriptFixture fixture;
    // One script for each layout. Between them they hold classes by atom and by name, and an icon
    // whose text is a number, so the cuts fall in each of these forms.
    for (const char* script :
         {"1 DIALOG 0, 0, 10, 10 CAPTION \"c\" FONT 8, \"f\" BEGIN LTEXT \"a\", 1, 0, 0, 5, 5 "
          "CONTROL \"b\", 2, \"SysListView32\", 0, 0, 0, 5, 5 END",
          "1 DIALOGEX 0, 0, 10, 10 FONT 8, \"f\", 400, 0, 1 BEGIN LTEXT \"a\", 1, 0, 0, 5, 5 "
          "ICON 3, 2, 0, 0 END"}) {
        SCOPED_TRACE(script);
        std::vector<BYTE> bytes = DialogBytes(fixture, script, 1);
        DialogTemplate dialog;
        std::string reason;
        // The whole template has to parse first; otherwise the refusals below would prove nothing.
        ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), &dialog, &reason)) << reason;
        EXPECT_EQ(dialog.items.size(), 2u);
        // Runs from zero bytes to one short of the end, so a cut falls at every field boundary and
        // inside every field.
        for (size_t length = 0; length < bytes.size(); ++length) {
            DialogTemplate cut;
            EXPECT_FALSE(ParseDialogTemplate(bytes.data(), length, &cut, &reason)) << length;
        }
        // A count of controls far beyond the bytes is refused before anything is reserved.
        std::vector<BYTE> forged = bytes;
        // The count follows the style and extended style in a plain template, 4 + 4 = 8 bytes. In
        // an extended one it follows version, signature, help id, extended style and style: 2 + 2
        // + 4 + 4 + 4 = 16.
        size_t countAt = dialog.extended ? 16 : 8;
        // Both bytes set make a count of 65535, where the template really holds two controls.
        forged[countAt] = forged[countAt + 1] = 0xFF;
        EXPECT_FALSE(ParseDialogTemplate(forged.data(), forged.size(), &dialog, &reason));
    }
}

}  // namespace
