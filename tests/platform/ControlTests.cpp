// The controls as window classes: what each keeps, and which changes tell the parent (a
// person's always; a program's only where Windows' controls do).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/CommonControls.h"
#include "platform/controls/DialogDriver.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/StandardControls.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace {

// A parent window that writes down every WM_COMMAND and WM_NOTIFY it gets, and can refuse a
// list-view change or label edit.
struct Heard {
    // Notes in order of arrival: "id:code" for WM_COMMAND, "id:NAME" plus details for WM_NOTIFY,
    // and "vscroll position" for WM_VSCROLL.
    std::vector<std::string> notes;
    // When true, the parent answers TRUE to LVN_ITEMCHANGING, which vetoes the change.
    bool refuseChanging = false;
    // The answer to LVN_ENDLABELEDIT: TRUE lets the new text stand, FALSE keeps the old label.
    LRESULT endLabelAnswer = TRUE;
    std::string endLabelText;
};

// One static record, because a window procedure is a plain function with no way to reach the
// fixture; SetUp resets it for each test.
Heard& Log() {
    static Heard heard;
    return heard;
}

// An empty name tells ParentProc to drop the notification, as for focus moves. An unlisted code
// still gets a note, so an unexpected notification breaks an exact comparison instead of passing
// unseen.
std::string Name(UINT code) {
    switch (code) {
        case NM_CLICK:
            return "NM_CLICK";
        case NM_DBLCLK:
            return "NM_DBLCLK";
        case NM_RCLICK:
            return "NM_RCLICK";
        case LVN_ITEMCHANGING:
            return "ITEMCHANGING";
        case LVN_ITEMCHANGED:
            return "ITEMCHANGED";
        case LVN_INSERTITEM:
            return "INSERTITEM";
        case LVN_DELETEITEM:
            return "DELETEITEM";
        case LVN_DELETEALLITEMS:
            return "DELETEALLITEMS";
        case LVN_BEGINLABELEDITA:
            return "BEGINLABELEDIT";
        case LVN_ENDLABELEDITA:
            return "ENDLABELEDIT";
        case UDN_DELTAPOS:
            return "DELTAPOS";
        case NM_SETFOCUS:
        case NM_KILLFOCUS:
            return "";
        default:
            return "code " + std::to_string(static_cast<int>(code));
    }
}

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Heard& heard = Log();
    if (message == WM_COMMAND) {
        const WORD code = HIWORD(wParam);
        // Focus codes are matched by number alone, whichever class sent them. Codes overlap
        // between classes: CBN_EDITCHANGE and LBN_KILLFOCUS are both 5, so a test cannot expect a
        // note for either.
        const bool focus = code == EN_SETFOCUS || code == EN_KILLFOCUS || code == CBN_SETFOCUS ||
                           code == CBN_KILLFOCUS || code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
        if (!focus)
            heard.notes.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(code));
        return 0;
    }
    if (message == WM_NOTIFY) {
        // Each notification structure begins with an NMHDR, so the code is read through it first
        // and lParam is recast only once the code tells which larger structure it points to.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const std::string name = Name(header->code);
        if (name.empty())
            return 0;
        std::string note = std::to_string(header->idFrom) + ":" + name;
        if (header->code == LVN_ITEMCHANGING || header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Written as item, old state, new state: "1 0>2" means item 1 became selected, since
            // LVIS_SELECTED is 2.
            note += " " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) +
                    ">" + std::to_string(change->uNewState);
            // Returns before the note is stored, so a vetoed change leaves no ITEMCHANGING entry.
            if (header->code == LVN_ITEMCHANGING && heard.refuseChanging)
                return TRUE;
        }
        if (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RCLICK)
            note += " " + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        if (header->code == LVN_ENDLABELEDITA) {
            const auto* edit = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
            // A null text is how the list view reports a cancelled edit; an edit ended with empty
            // text would be noted as "" instead.
            note += edit->item.pszText != nullptr ? std::string(" \"") + edit->item.pszText + "\""
                                                  : " cancelled";
            heard.notes.push_back(note);
            return heard.endLabelAnswer;
        }
        heard.notes.push_back(note);
        return 0;
    }
    if (message == WM_VSCROLL) {
        // The position travels in the high 16 bits and is read as signed, so a negative one would
        // keep its sign.
        heard.notes.push_back("vscroll " + std::to_string(static_cast<SHORT>(HIWORD(wParam))));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ControlTests : public testing::Test {
protected:
    void SetUp() override {
        RegisterStandardControlClasses();
        // Registered once per process through a static initialiser, because registering the same
        // class name again for a later test would fail. The stored result lets each test check it.
        static const bool registered = [] {
            WNDCLASSA parentClass = {};
            parentClass.lpfnWndProc = ParentProc;
            parentClass.lpszClassName = "ControlTestsParent";
            return RegisterClassA(&parentClass) != 0;
        }();
        ASSERT_TRUE(registered);
        parent = CreateWindowExA(0, "ControlTestsParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        // Also clears a veto or label answer left by an earlier test, along with any notes from
        // creating the parent.
        Log() = Heard{};
    }
    // Destroying the parent destroys its child controls too, so tests need not clean up what Make
    // returned.
    void TearDown() override { DestroyWindow(parent); }

    // For a child window the menu argument carries the control id. That id starts the control's
    // notes and is how Act addresses it, so it should be unique within a test. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    HWND Make(const char* className, DWORD style, int id, const char* text = "") {
        HWND control = CreateWindowExA(
            0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }
    // Hands over the notes and leaves the list empty, so each call sees only what arrived since
    // the previous one.
    std::vector<std::string> TakeNotes() { return std::exchange(Log().notes, {}); }
    static std::string Text(HWND window) {
        char text[256] = {};
        GetWindowTextA(window, text, sizeof(text));
        return text;
    }
    // Acts as a person would, through the dialog driver, where SendMessage in these tests plays
    // the program. The result is empty when the action was carried out and a non-empty text when
    // it was refused. The meaning of value depends on the kind: a check state, an item index or a
    // number of steps.
    std::string Act(HWND control, DialogAction::Kind kind, std::string text = {}, int value = 0,
                    std::vector<int> items = {}) {
        DialogAction action;
        action.kind = kind;
        action.control = GetDlgCtrlID(control);
        action.text = std::move(text);
        action.value = value;
        action.items = std::move(items);
        return PerformDialogAction(parent, action);
    }

    HWND parent = nullptr;
};

using Kind = DialogAction::Kind;
using Notes = std::vector<std::string>;

TEST_F(ControlTests, EditTellsOfChangesAsWindowsDoes) {
    HWND single = Make(WC_EDITA, ES_AUTOHSCROLL, 10);
    HWND multi = Make(WC_EDITA, ES_MULTILINE | ES_WANTRETURN, 11);
    const std::string change = std::to_string(EN_CHANGE);
    const std::string update = std::to_string(EN_UPDATE);
    SetWindowTextA(single, "abc");
    SetWindowTextA(multi, "abc");  // a multi-line edit is silent about WM_SETTEXT
    // Only the single-line edit speaks, with EN_UPDATE before EN_CHANGE.
    EXPECT_EQ(TakeNotes(), (Notes{"10:" + update, "10:" + change}));

    // Selects the "b" of "abc". Replacing it with "XY" gives "aXYc" and leaves the caret behind
    // the new text, at 1 + 2 = 3, with nothing selected.
    SendMessageA(multi, EM_SETSEL, 1, 2);
    SendMessageA(multi, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(Text(multi), "aXYc");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(multi, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(SendMessageA(multi, EM_GETMODIFY, 0, 0), TRUE);
    EXPECT_EQ(TakeNotes(), (Notes{"11:" + update, "11:" + change}));

    // Typing notifies even in the multi-line edit that was silent for SetWindowText above.
    EXPECT_EQ(Act(multi, Kind::SetText, "typed"), "");
    EXPECT_EQ(Text(multi), "typed");
    EXPECT_EQ(TakeNotes(), (Notes{"11:" + update, "11:" + change}));
}

TEST_F(ControlTests, EditLimitCutsTypingAndPastingButNotSetText) {
    HWND edit = Make(WC_EDITA, ES_AUTOHSCROLL, 12);
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    // Six characters against a limit of 4 leave "abcd", and EN_MAXTEXT is the last thing the
    // parent hears.
    EXPECT_EQ(Act(edit, Kind::SetText, "abcdef"), "");
    EXPECT_EQ(Text(edit), "abcd");
    EXPECT_EQ(TakeNotes().back(), "12:" + std::to_string(EN_MAXTEXT));
    SetWindowTextA(edit, "longer than four");
    EXPECT_EQ(Text(edit), "longer than four");

    // A paste replaces the selection with the clipboard's text, cut to the limit.
    SetWindowTextA(edit, "ab");
    // Five digits and the terminating zero. The clipboard needs a moveable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(block), "12345", 6);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(parent));
    EmptyClipboard();
    // From here the clipboard owns the block, so the test must not free it.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    // Puts the caret between "a" and "b" with nothing selected. Two of the four characters are
    // used, so only "12" of the pasted "12345" fits, giving "a12b".
    SendMessageA(edit, EM_SETSEL, 1, 1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "a12b");

    HWND readOnly = Make(WC_EDITA, ES_READONLY, 13, "fixed");
    // The driver turns typing down for a read-only edit, and a paste message sent directly leaves
    // the text alone as well.
    EXPECT_NE(Act(readOnly, Kind::SetText, "x"), "");
    SendMessageA(readOnly, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(readOnly), "fixed");
}

TEST_F(ControlTests, ButtonsNotifyOnlyWhenClickedAndRadioGroupsStayExclusive) {
    HWND check = Make(WC_BUTTONA, BS_AUTOCHECKBOX, 20);
    // WS_GROUP starts a radio group that runs to the next control with the style, so 21 and 22
    // belong together and 23 begins another.
    HWND first = Make(WC_BUTTONA, BS_AUTORADIOBUTTON | WS_GROUP, 21);
    HWND second = Make(WC_BUTTONA, BS_AUTORADIOBUTTON, 22);
    HWND outside = Make(WC_BUTTONA, BS_AUTORADIOBUTTON | WS_GROUP, 23);
    // BM_SETCHECK changes the state silently. Starting the box checked means the click below must
    // toggle it off.
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(outside, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(TakeNotes(), Notes{});

    SendMessageA(check, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Act(second, Kind::Check, {}, BST_CHECKED), "");
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(outside, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
    // Code 0 is BN_CLICKED. The first radio button lost its check when the second was chosen, yet
    // sends nothing, as nobody clicked it.
    EXPECT_EQ(TakeNotes(), (Notes{"20:0", "22:0"}));
    // A person cannot clear a radio button by clicking it, so the driver refuses.
    EXPECT_NE(Act(second, Kind::Check, {}, BST_UNCHECKED), "");

    EnableWindow(check, FALSE);
    SendMessageA(check, BM_CLICK, 0, 0);  // a disabled button takes no click
    EXPECT_EQ(TakeNotes(), Notes{});
}

TEST_F(ControlTests, ComboBoxKeepsSortedEntriesAndTellsOfAPersonsChoiceOnly) {
    HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | CBS_SORT, 30);
    // Added out of order and in mixed case: a case-sensitive sort would put "arial" last, while
    // the expected order ignores case and puts it first.
    for (const char* face : {"Verdana", "arial", "Courier"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    ControlView view;
    view.items.clear();
    const DialogView dialog = DescribeDialog(parent);
    ASSERT_NE(dialog.Find(30), nullptr);
    EXPECT_EQ(dialog.Find(30)->items, (std::vector<std::string>{"arial", "Courier", "Verdana"}));

    struct Find {
        UINT message;
        const char* text;
        LRESULT found;
    };
    // Both searches ignore case. The exact one needs the whole entry, so "Cour" fails, while the
    // other takes a prefix, so "cou" finds "Courier" at 1. The start index of -1 searches from the
    // top.
    const Find finds[] = {{CB_FINDSTRINGEXACT, "ARIAL", 0},
                          {CB_FINDSTRINGEXACT, "Cour", CB_ERR},
                          {CB_FINDSTRING, "cou", 1},
                          {CB_FINDSTRING, "x", CB_ERR}};
    for (const Find& find : finds)
        EXPECT_EQ(SendMessageA(combo, find.message, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(find.text)),
                  find.found)
            << find.text;

    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), "Verdana");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 9, 0), CB_ERR);  // out of range clears
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
    // None of the program's selections, valid or out of range, reached the parent.
    EXPECT_EQ(TakeNotes(), Notes{});

    EXPECT_EQ(Act(combo, Kind::Select, "Courier"), "");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    auto code = [](WORD c) { return "30:" + std::to_string(c); };
    // The whole sequence of a person's choice, in order: the list opens, the selection changes, it
    // is accepted, the list closes.
    EXPECT_EQ(TakeNotes(), (Notes{code(CBN_DROPDOWN), code(CBN_SELCHANGE), code(CBN_SELENDOK),
                                  code(CBN_CLOSEUP)}));
    EXPECT_NE(Act(combo, Kind::SetText, "typed"), "");  // a drop-down list takes no typing
}

TEST_F(ControlTests, ListBoxTellsOfAPersonsChoiceOnlyWithNotifyStyle) {
    // Without LBS_NOTIFY the list still changes its selection for a person but tells the parent
    // nothing.
    HWND quiet = Make(WC_LISTBOXA, 0, 40);
    HWND notifying = Make(WC_LISTBOXA, LBS_NOTIFY | LBS_EXTENDEDSEL, 41);
    for (HWND list : {quiet, notifying}) {
        for (const char* entry : {"one", "two", "three"})
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    EXPECT_EQ(Act(quiet, Kind::Select, "two"), "");
    EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(notifying, LB_SETCURSEL, 0, 0), LB_ERR);  // not for multiple selection
    EXPECT_EQ(TakeNotes(), Notes{});

    // Selecting items 0 and 2 together raises one LBN_SELCHANGE for the whole choice, not one per
    // item.
    EXPECT_EQ(Act(notifying, Kind::SelectItems, {}, 0, {0, 2}), "");
    EXPECT_EQ(SendMessageA(notifying, LB_GETSELCOUNT, 0, 0), 2);
    // Has room for all three entries; the two selected indices fill the front in ascending order,
    // so the second is 2.
    int selected[3] = {};
    EXPECT_EQ(SendMessageA(notifying, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(selected)), 2);
    EXPECT_EQ(selected[1], 2);
    EXPECT_EQ(TakeNotes(), Notes{"41:" + std::to_string(LBN_SELCHANGE)});
    // A single-selection list cannot take two items, so the driver refuses.
    EXPECT_NE(Act(quiet, Kind::SelectItems, {}, 0, {0, 1}), "");
}

TEST_F(ControlTests, ListViewStateChangesNotifyWhoeverMakesThem) {
    HWND view = Make(WC_LISTVIEWA, LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL, 50);
    LVCOLUMNA column = {LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<char*>("Name"), 0, 0};
    SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 3; ++i) {
        std::string name = "item" + std::to_string(i);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = name.data();
        item.lParam = 100 + i;
        // The message returns the index of the new item, here the one asked for.
        EXPECT_EQ(SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), i);
    }
    LVITEMA sub = {};
    // Text for subitem 1 is stored and can be read back below, although only column 0 was
    // inserted.
    sub.iSubItem = 1;
    sub.pszText = const_cast<char*>("detail");
    EXPECT_TRUE(SendMessageA(view, LVM_SETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&sub)));
    // Drops the notes from filling the list, so the next comparison starts with the state changes.
    TakeNotes();

    LVITEMA state = {};
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    SendMessageA(view, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessageA(view, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));  // single selection
    // Selecting item 2 first takes the selection from item 0 (2>0) and then gives it to item 2
    // (0>2). Each step asks with ITEMCHANGING before it reports ITEMCHANGED.
    EXPECT_EQ(TakeNotes(),
              (Notes{"50:ITEMCHANGING 0 0>2", "50:ITEMCHANGED 0 0>2", "50:ITEMCHANGING 0 2>0",
                     "50:ITEMCHANGED 0 2>0", "50:ITEMCHANGING 2 0>2", "50:ITEMCHANGED 2 0>2"}));

    Log().refuseChanging = true;
    // The click itself is carried out, so Act reports success, but the parent's veto leaves the
    // selection on item 2.
    EXPECT_EQ(Act(view, Kind::Click, {}, 1), "");
    EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    Log().refuseChanging = false;
    TakeNotes();
    EXPECT_EQ(Act(view, Kind::DoubleClick, {}, 1), "");
    const Notes clicked = TakeNotes();
    // Guards the size() - 2 index below, which would wrap round on a shorter list.
    ASSERT_GE(clicked.size(), 2u);
    // A double click arrives as NM_CLICK and then NM_DBLCLK. Only these two are compared, since
    // the notes for the selection moving to item 1 come first.
    EXPECT_EQ(clicked[clicked.size() - 2], "50:NM_CLICK 1");
    EXPECT_EQ(clicked.back(), "50:NM_DBLCLK 1");
    EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);

    char text[16] = {};
    LVITEMA read = {};
    read.iSubItem = 1;
    read.pszText = text;
    read.cchTextMax = 4;  // cut to fit
    // The limit of 4 counts the terminating zero, so "detail" is cut to "det" and the returned
    // length is 3.
    EXPECT_EQ(SendMessageA(view, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&read)), 3);
    EXPECT_STREQ(text, "det");

    SendMessageA(view, LVM_DELETEITEM, 0, 0);
    EXPECT_EQ(TakeNotes(), Notes{"50:DELETEITEM"});
    // With item 0 gone, the selected item 1 has moved up to index 0 and is still selected. The
    // shift itself raises no state notes.
    EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
}

TEST_F(ControlTests, ListViewLabelEditsEndAsTheParentAnswers) {
    HWND view = Make(WC_LISTVIEWA, LVS_ICON | LVS_EDITLABELS, 51);
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("old");
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // Reads the label from the control on each call, so every check sees what the view holds then.
    auto label = [&] {
        char text[32] = {};
        LVITEMA read = {};
        read.pszText = text;
        read.cchTextMax = sizeof(text);
        SendMessageA(view, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&read));
        return std::string(text);
    };
    TakeNotes();

    // Begun by the program (a Rename command), ended by the person with a text.
    HWND edit = reinterpret_cast<HWND>(SendMessageA(view, LVM_EDITLABELA, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SendMessageA(view, LVM_GETEDITCONTROL, 0, 0), reinterpret_cast<LRESULT>(edit));
    // The edit is already open, so the value is -1; the later call passes 0, the item whose label
    // is to be edited.
    EXPECT_EQ(Act(view, Kind::EditLabel, "new", -1), "");
    EXPECT_EQ(label(), "new");
    // Ending the edit destroys its window, so a handle from LVM_EDITLABEL is good for one edit
    // only.
    EXPECT_FALSE(IsWindow(edit));

    Log().endLabelAnswer = FALSE;  // the parent keeps the old label
    // The action succeeds and the parent is asked, but its FALSE answer leaves "new" in place.
    EXPECT_EQ(Act(view, Kind::EditLabel, "refused", 0), "");
    EXPECT_EQ(label(), "new");
    SendMessageA(view, LVM_EDITLABELA, 0, 0);
    EXPECT_EQ(Act(view, Kind::CancelLabelEdit), "");
    EXPECT_EQ(label(), "new");
    EXPECT_EQ(TakeNotes().back(), "51:ENDLABELEDIT cancelled");
}

TEST_F(ControlTests, UpDownKeepsItsPositionInRangeAndShowsItInItsBuddy) {
    // Must be created just before the up-down control: UDS_AUTOBUDDY takes the previous window in
    // z-order as the buddy.
    HWND buddy = Make(WC_EDITA, 0, 60);
    HWND spin = Make(UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 61);
    EXPECT_EQ(SendMessageA(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy));
    SendMessageA(spin, UDM_SETRANGE32, 0, 1500);
    SendMessageA(spin, UDM_SETPOS32, 0, 2000);  // clamped
    // 2000 is clamped to the upper bound of 1500. The buddy shows a thousands separator because
    // UDS_NOTHOUSANDS is not set.
    EXPECT_EQ(Text(buddy), "1,500");
    // Two steps down from the clamped 1500, not from the requested 2000, give 1498.
    EXPECT_EQ(Act(spin, Kind::Spin, {}, -2), "");
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 1498);
    const Notes notes = TakeNotes();
    // Searched for rather than compared whole, since other notes may stand beside the scroll
    // message.
    EXPECT_NE(std::find(notes.begin(), notes.end(), "vscroll 1498"), notes.end());
    SetWindowTextA(buddy, "12");  // the buddy's text is the position
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 12);
}

TEST_F(ControlTests, EveryClassKeepsTheFontItIsGivenPerWindow) {
    const char* classes[] = {WC_BUTTONA,  WC_EDITA,     WC_STATICA,    WC_COMBOBOXA,
                             WC_LISTBOXA, WC_LISTVIEWA, WC_TABCONTROLA};
    // Counts up across the classes so that all the windows have different ids under the one
    // parent.
    int id = 700;
    for (const char* className : classes) {
        SCOPED_TRACE(className);
        HWND first = Make(className, 0, id++);
        HWND second = Make(className, 0, id++);
        EXPECT_EQ(SendMessageA(first, WM_GETFONT, 0, 0), 0);
        EXPECT_EQ(SendMessageA(first, WM_SETFONT, 0x1234, TRUE), 0);
        // The second window of the same class gets a different value. A font kept per class
        // instead of per window would make the first one read back 0x5678.
        SendMessageA(second, WM_SETFONT, 0x5678, FALSE);
        EXPECT_EQ(SendMessageA(first, WM_GETFONT, 0, 0), 0x1234);
        EXPECT_EQ(SendMessageA(second, WM_GETFONT, 0, 0), 0x5678);
    }
}

TEST_F(ControlTests, ImageListsCopyTheirPicturesAndListViewsOwnThemUnlessShared) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24, 2, 1);
    ASSERT_NE(list, nullptr);
    // 6 pixels of 3 bytes make 18, already even, so the rows need no padding to the 16-bit
    // boundary CreateBitmap expects.
    std::vector<BYTE> red(18 * 6, 0);  // 6 x 6, 18 bytes a row
    for (std::size_t row = 0; row < 6; ++row)
        for (std::size_t x = 0; x < 6; ++x)
            red[row * 18 + x * 3 + 2] = 0xFF;
    HBITMAP picture = CreateBitmap(6, 6, 1, 24, red.data());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(ImageList_Add(list, picture, nullptr), 0);
    DeleteObject(picture);  // the list keeps its own copy
    HBITMAP copy = ImageList_CopyBitmap(list, 0);
    BITMAP described = {};
    ASSERT_EQ(GetObjectA(copy, sizeof(described), &described), static_cast<int>(sizeof(described)));
    // The 6 x 6 picture was stored at the list's own 4 x 4 size.
    EXPECT_EQ(described.bmWidth, 4);
    // Sized by the bitmap's own row length times its 4 rows, so the copy's colour depth is not
    // assumed.
    std::vector<BYTE> bits(static_cast<std::size_t>(described.bmWidthBytes * 4));
    GetBitmapBits(copy, static_cast<LONG>(bits.size()), bits.data());
    // The first pixel's red byte (a list that gave no bytes reads as 0 and fails).
    const BYTE firstRed = bits.size() > 2 ? bits[2] : BYTE{0};
    EXPECT_EQ(firstRed, 0xFF);
    DeleteObject(copy);
    // Raises the count from 1 to 3 without adding pictures.
    EXPECT_TRUE(ImageList_SetImageCount(list, 3));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);

    HWND owning = Make(WC_LISTVIEWA, LVS_ICON, 70);
    HWND sharing = Make(WC_LISTVIEWA, LVS_ICON | LVS_SHAREIMAGELISTS, 71);
    HIMAGELIST shared = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    // This view lacks LVS_SHAREIMAGELISTS, so it now owns the list and destroys it with itself.
    // The other view only borrows its list, which outlives it and must be destroyed by the test.
    SendMessageA(owning, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    SendMessageA(sharing, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(shared));
    DestroyWindow(owning);
    DestroyWindow(sharing);
    EXPECT_FALSE(ImageList_Destroy(list));  // already destroyed with its view, not twice
    EXPECT_TRUE(ImageList_Destroy(shared));
}

}  // namespace
