// The combo-box class: simple, drop-down and drop-down-list boxes over an entry list. Only a
// person's choice notifies the parent (the list opened, the entry taken, the list closed);
// CB_SETCURSEL and the other messages change the box silently, as on Windows.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/EntryList.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// Keeps an entry list, the current index, the open flag and a typing limit for each combo box.
// ComboBoxProc serves the program's messages, while PickComboBoxEntry and TypeIntoComboBox play a
// person's part and send the notifications. Select ties the current index to the shown text, and
// ShowText stores that text. The current index is -1 when nothing is selected and has to be moved
// along whenever entries are inserted or deleted before it.
struct ComboBoxState {
    EntryList entries;
    int current = -1;
    bool dropped = false;
    std::size_t limit = 0;  // 0: no limit
    WPARAM font = 0;
};

StateTable<ComboBoxState>& Combos() {
    static StateTable<ComboBoxState>& table = TableOf<ComboBoxState>("controls.ComboBox");
    return table;
}

DWORD KindOf(HWND window) {
    return StyleOf(window) & CBS_KINDMASK;
}

void ShowText(HWND window, const std::string& text) {
    // Goes straight to the default procedure. Sent as a WM_SETTEXT message, it would reach the
    // drop-down list's own handler, which calls Select, which calls ShowText again without end.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Selects an entry (-1: none) and shows its text in the box's edit or display.
void Select(HWND window, ComboBoxState& state, int index) {
    state.current = index;
    // With no entry selected, a drop-down list goes blank, as it can show only entries. The other
    // kinds keep their text, since their edit may hold words that are not in the list.
    if (index >= 0)
        ShowText(window, state.entries.At(static_cast<WPARAM>(index)).text);
    else if (KindOf(window) == CBS_DROPDOWNLIST)
        ShowText(window, std::string());
}

}  // namespace

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxState* state = Combos().Follow(window, message);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    EntryList& entries = state->entries;
    switch (message) {
        case WM_NCCREATE: {
            // A drop-down list shows only its entries, never the creation text.
            const LRESULT created = DefWindowProcA(window, message, wParam, lParam);
            if (KindOf(window) == CBS_DROPDOWNLIST)
                ShowText(window, std::string());
            return created;
        }
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            if (lParam == 0)
                return CB_ERR;
            const char* text = reinterpret_cast<const char*>(lParam);
            // CBS_SORT matters only to CB_ADDSTRING; CB_INSERTSTRING puts the entry at the index
            // asked for. The cast through INT_PTR keeps an index of -1 negative.
            const int at =
                message == CB_ADDSTRING
                    ? entries.Add(text, (StyleOf(window) & CBS_SORT) != 0)
                    : entries.Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), text);
            if (at < 0)
                return CB_ERR;
            // Keeps the same entry selected. With entry 1 current, an insertion at 0 moves it to
            // 2, while one at 2 changes nothing. An index of -1 stays, because at is not negative
            // here.
            if (state->current >= at)
                ++state->current;
            return at;
        }
        case CB_DELETESTRING:
            if (!entries.Delete(wParam))
                return CB_ERR;
            // Deleting the current entry clears the selection. Deleting one before it shifts the
            // index down: with 2 current, removing 0 leaves 1, the same entry.
            if (state->current == static_cast<int>(wParam))
                Select(window, *state, -1);
            else if (state->current > static_cast<int>(wParam))
                --state->current;
            return entries.Count();
        case CB_RESETCONTENT:
            entries.Clear();
            state->current = -1;
            // Clears the text for every kind of box, unlike Select with -1, which blanks only a
            // drop-down list.
            ShowText(window, std::string());
            return CB_OKAY;
        case CB_GETCOUNT:
            return entries.Count();
        case CB_GETCURSEL:
            return state->current;
        case CB_SETCURSEL: {
            const auto index = static_cast<INT_PTR>(wParam);
            // An index of -1 is the way to clear the selection, yet it also returns CB_ERR, as on
            // Windows. An index past the end clears the selection too.
            if (index < 0 || !entries.Valid(wParam)) {
                Select(window, *state, -1);
                return CB_ERR;
            }
            Select(window, *state, static_cast<int>(index));
            return index;
        }
        case CB_GETLBTEXT:
            return entries.CopyText(wParam, lParam);
        case CB_GETLBTEXTLEN:
            return entries.Valid(wParam) ? static_cast<LRESULT>(entries.At(wParam).text.size())
                                         : CB_ERR;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return entries.Find(wParam, reinterpret_cast<const char*>(lParam),
                                message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const int found = entries.Find(wParam, reinterpret_cast<const char*>(lParam), false);
            // When nothing matches, the current selection and the text stay as they were.
            if (found < 0)
                return CB_ERR;
            Select(window, *state, found);
            return found;
        }
        case CB_GETITEMDATA:
            // CB_ERR is -1, so a caller that stores -1 as item data cannot tell it from a bad
            // index.
            return entries.Valid(wParam) ? entries.At(wParam).data : CB_ERR;
        case CB_SETITEMDATA:
            if (!entries.Valid(wParam))
                return CB_ERR;
            entries.At(wParam).data = lParam;
            return CB_OKAY;
        case CB_SHOWDROPDOWN:
            // A simple box shows its list all the time, so it never counts as dropped.
            state->dropped = wParam != 0 && KindOf(window) != CBS_SIMPLE;
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return state->dropped ? TRUE : FALSE;
        case CB_LIMITTEXT:
            // Only stored here; TypeIntoComboBox applies it. Text already in the box and text set
            // by messages are not cut.
            state->limit = static_cast<std::size_t>(wParam);
            return TRUE;
        case CB_GETEDITSEL:
        case CB_SETEDITSEL:
            return KindOf(window) == CBS_DROPDOWNLIST ? CB_ERR : 0;
        case WM_SETTEXT: {
            if (KindOf(window) != CBS_DROPDOWNLIST)
                return DefWindowProcA(window, message, wParam, lParam);
            // For a drop-down list, setting the text means selecting the entry that matches it
            // exactly, searched from the start of the list (-1). Without a match nothing changes
            // and CB_ERR is returned.
            const int found =
                entries.Find(static_cast<WPARAM>(-1), reinterpret_cast<const char*>(lParam), true);
            if (found < 0)
                return CB_ERR;
            Select(window, *state, found);
            return TRUE;
        }
        default:
            return CommonControlMessage(window, state->font, message, wParam, lParam,
                                        {CBN_SETFOCUS, CBN_KILLFOCUS});
    }
}

void DescribeComboBox(HWND window, ControlView& view) {
    ComboBoxState* state = Combos().Find(window);
    view.kind = KindOf(window) == CBS_DROPDOWNLIST ? "droplist"
                : KindOf(window) == CBS_SIMPLE     ? "combo"
                                                   : "dropdown";
    // The kind comes from the style alone, so it is filled in even for a window without state;
    // entries and selection are then left out.
    if (state == nullptr)
        return;
    for (const Entry& entry : state->entries.All())
        view.items.push_back(entry.text);
    if (state->current >= 0)
        view.selected.push_back(state->current);
}

std::string PickComboBoxEntry(HWND window, int index) {
    ComboBoxState* state = Combos().Find(window);
    if (state == nullptr)
        return "not a combo box";
    // Checked before the focus moves or the parent hears anything, so a refused pick has no
    // effect.
    if (index < 0 || index >= state->entries.Count())
        return "the combo box has no entry " + std::to_string(index);
    SetFocus(window);
    const bool dropDown = KindOf(window) != CBS_SIMPLE;
    if (dropDown) {
        // Set before CBN_DROPDOWN, so a handler that asks CB_GETDROPPEDSTATE gets TRUE.
        state->dropped = true;
        NotifyParentCommand(window, CBN_DROPDOWN);
    }
    // The handlers above may have refilled the box; the person picks what is there now.
    state = Combos().Find(window);
    if (state == nullptr)
        return "the combo box was destroyed while it opened";
    if (index >= state->entries.Count())
        return "the combo box lost entry " + std::to_string(index) + " while it opened";
    // Selecting comes before CBN_SELCHANGE, so the handler reads the new entry with CB_GETCURSEL.
    // A drop-down box sends CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP in that
    // order, a simple box only CBN_SELCHANGE.
    Select(window, *state, index);
    NotifyParentCommand(window, CBN_SELCHANGE);
    if (dropDown) {
        // Looked up again because the CBN_SELCHANGE handler may have destroyed the box, which
        // would leave the earlier pointer dangling. The flag is cleared first, so the last two
        // notifications find the list closed.
        if (ComboBoxState* open = Combos().Find(window))
            open->dropped = false;
        NotifyParentCommand(window, CBN_SELENDOK);
        NotifyParentCommand(window, CBN_CLOSEUP);
    }
    return {};
}

std::string TypeIntoComboBox(HWND window, const std::string& text) {
    ComboBoxState* state = Combos().Find(window);
    if (state == nullptr)
        return "not a combo box";
    if (KindOf(window) == CBS_DROPDOWNLIST)
        return "a drop-down list takes no typing";
    SetFocus(window);
    std::string typed = text;
    // The typed text replaces the whole edit and is cut to the limit in bytes: with a limit of 3,
    // "hello" becomes "hel". A limit of 0 cuts nothing.
    if (state->limit != 0 && typed.size() > state->limit)
        typed.resize(state->limit);
    // Typing drops the selection even when the text equals an entry; only a pick or a message
    // selects one.
    state->current = -1;
    ShowText(window, typed);
    // Both notifications follow the stored text, so a handler of either one reads what was typed.
    NotifyParentCommand(window, CBN_EDITUPDATE);
    NotifyParentCommand(window, CBN_EDITCHANGE);
    return {};
}

}  // namespace controls
