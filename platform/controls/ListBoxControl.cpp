// The list-box class: single, multiple and extended selection over an entry list. A person's
// choice notifies the parent when the box has LBS_NOTIFY (LBN_SELCHANGE, LBN_DBLCLK); the
// selection messages change it silently, as on Windows.
#include <algorithm>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/EntryList.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// What one list-box window remembers. Selection is a mark on each entry, so one form serves every
// selection style. The caret is kept apart from those marks and also stands as the current entry
// of a multiple-selection box.
struct ListBoxState {
    EntryList entries;
    int caret = 0;
    int top = 0;
    WPARAM font = 0;
};

// The table is looked up by name on first use and shared by the window procedure, the describing
// function and the picking function, so all three see the same state.
StateTable<ListBoxState>& ListBoxes() {
    static StateTable<ListBoxState>& table = TableOf<ListBoxState>("controls.ListBox");
    return table;
}

// Extended selection counts as multiple. The style is read at each call and not stored with the
// state.
bool IsMultiple(HWND window) {
    return (StyleOf(window) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Clears every mark before setting one, which keeps a single-selection box to one selected entry
// at most. A negative index just clears, and any other must already be known to be valid.
void SelectOnly(EntryList& entries, int index) {
    for (Entry& entry : entries.All())
        entry.selected = false;
    if (index >= 0)
        entries.At(static_cast<WPARAM>(index)).selected = true;
}

// The -1 for no selection equals LB_ERR, so LB_GETCURSEL can return it directly.
int FirstSelected(const EntryList& entries) {
    for (int i = 0; i < entries.Count(); ++i) {
        if (entries.At(static_cast<WPARAM>(i)).selected)
            return i;
    }
    return -1;
}

}  // namespace

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState* state = ListBoxes().Follow(window, message);
    // A window with no state gets the default handling, so nothing below has to check for null
    // again.
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    EntryList& entries = state->entries;
    const bool multiple = IsMultiple(window);
    switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            if (lParam == 0)
                return LB_ERR;
            const char* text = reinterpret_cast<const char*>(lParam);
            // LBS_SORT matters to LB_ADDSTRING alone. LB_INSERTSTRING passes on the position it
            // was given, and a wParam of -1 reaches Insert as -1.
            const int at =
                message == LB_ADDSTRING
                    ? entries.Add(text, (StyleOf(window) & LBS_SORT) != 0)
                    : entries.Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), text);
            return at < 0 ? LB_ERR : at;
        }
        case LB_DELETESTRING:
            if (!entries.Delete(wParam))
                return LB_ERR;
            // Keeps the caret within the shorter list. With three entries and the caret on 2,
            // deleting one leaves a last index of 1, so the caret becomes 1. Emptying the list
            // gives 0 and not -1.
            state->caret = std::min(state->caret, std::max(entries.Count() - 1, 0));
            return entries.Count();
        case LB_RESETCONTENT:
            entries.Clear();
            state->caret = state->top = 0;
            return 0;
        case LB_GETCOUNT:
            return entries.Count();
        case LB_SETCURSEL: {
            if (multiple)
                return LB_ERR;
            const auto index = static_cast<INT_PTR>(wParam);
            // An index of -1 is the usual way to clear the selection, and it returns LB_ERR even
            // though the clearing worked. Any other invalid index clears as well, and the caret
            // stays where it was.
            if (index < 0 || !entries.Valid(wParam)) {
                SelectOnly(entries, -1);
                return LB_ERR;
            }
            SelectOnly(entries, static_cast<int>(index));
            state->caret = static_cast<int>(index);
            return index;
        }
        case LB_GETCURSEL:
            // A multiple-selection box answers with its caret, whether or not that entry is
            // selected. An empty box has to be tested for, because its caret is still 0.
            if (multiple)
                return entries.Count() == 0 ? LB_ERR : state->caret;
            return FirstSelected(entries);
        case LB_SETSEL: {
            if (!multiple)
                return LB_ERR;
            // Here wParam is the new mark and lParam the index, the reverse of the index-in-wParam
            // messages. An lParam of -1 applies the mark to every entry.
            if (lParam == -1) {
                for (Entry& entry : entries.All())
                    entry.selected = wParam != 0;
                return 0;
            }
            if (!entries.Valid(static_cast<WPARAM>(lParam)))
                return LB_ERR;
            entries.At(static_cast<WPARAM>(lParam)).selected = wParam != 0;
            return 0;
        }
        case LB_SELITEMRANGE: {
            if (!multiple)
                return LB_ERR;
            const int first = LOWORD(lParam);
            const int last = HIWORD(lParam);
            // The ends may come in either order and are both included. With four entries, a low
            // word of 4 and a high word of 2 mark entries 2 and 3, and index 4 is skipped.
            for (int i = std::min(first, last); i <= std::max(first, last); ++i) {
                if (entries.Valid(static_cast<WPARAM>(i)))
                    entries.At(static_cast<WPARAM>(i)).selected = wParam != 0;
            }
            return 0;
        }
        case LB_GETSEL:
            return entries.Valid(wParam) ? (entries.At(wParam).selected ? 1 : 0) : LB_ERR;
        case LB_GETSELCOUNT:
            if (!multiple)
                return LB_ERR;
            return std::count_if(entries.All().begin(), entries.All().end(),
                                 [](const Entry& entry) { return entry.selected; });
        case LB_GETSELITEMS: {
            if (!multiple)
                return LB_ERR;
            int* out = reinterpret_cast<int*>(lParam);
            int written = 0;
            // wParam is the room in the caller's array, counted in integers. With 1, 4 and 6
            // selected and room for two, 1 and 4 are written and 2 is returned.
            for (int i = 0; i < entries.Count() && written < static_cast<int>(wParam); ++i) {
                if (entries.At(static_cast<WPARAM>(i)).selected)
                    out[written++] = i;
            }
            return written;
        }
        case LB_GETTEXT:
            return entries.CopyText(wParam, lParam);
        case LB_GETTEXTLEN:
            // The length leaves out the closing zero, so a buffer for the text needs one more
            // byte.
            return entries.Valid(wParam) ? static_cast<LRESULT>(entries.At(wParam).text.size())
                                         : LB_ERR;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return entries.Find(wParam, reinterpret_cast<const char*>(lParam),
                                message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            if (multiple)
                return LB_ERR;
            // The search asks for a non-exact match. When nothing is found, the selection and
            // caret stay as they were.
            const int found = entries.Find(wParam, reinterpret_cast<const char*>(lParam), false);
            if (found < 0)
                return LB_ERR;
            SelectOnly(entries, found);
            state->caret = found;
            return found;
        }
        case LB_GETITEMDATA:
            return entries.Valid(wParam) ? entries.At(wParam).data : LB_ERR;
        case LB_SETITEMDATA:
            if (!entries.Valid(wParam))
                return LB_ERR;
            entries.At(wParam).data = lParam;
            return 0;
        case LB_GETCARETINDEX:
            return state->caret;
        case LB_SETCARETINDEX:
            if (!entries.Valid(wParam))
                return LB_ERR;
            // Moves the caret without touching any mark, though in a multiple-selection box this
            // also changes what LB_GETCURSEL reports.
            state->caret = static_cast<int>(wParam);
            return 0;
        case LB_GETTOPINDEX:
            return state->top;
        case LB_SETTOPINDEX:
            if (!entries.Valid(wParam))
                return LB_ERR;
            state->top = static_cast<int>(wParam);
            return 0;
        default:
            // Messages not specific to list boxes go to the handling shared with other controls,
            // along with the codes this class uses for gaining and losing focus.
            return CommonControlMessage(window, state->font, message, wParam, lParam,
                                        {LBN_SETFOCUS, LBN_KILLFOCUS});
    }
}

// The kind is filled in even when the window has no state, and then no entries are listed.
// Selected entries are reported by index in ascending order.
void DescribeListBox(HWND window, ControlView& view) {
    view.kind = IsMultiple(window) ? "multilist" : "list";
    ListBoxState* state = ListBoxes().Find(window);
    if (state == nullptr)
        return;
    const EntryList& entries = state->entries;
    for (int i = 0; i < entries.Count(); ++i) {
        view.items.push_back(entries.At(static_cast<WPARAM>(i)).text);
        if (entries.At(static_cast<WPARAM>(i)).selected)
            view.selected.push_back(i);
    }
}

// Carries out a person's choice. It returns an empty string on success and otherwise the reason
// for refusing, and all checks come before any change, so a refused pick alters neither focus nor
// selection.
std::string PickListBoxEntries(HWND window, const std::vector<int>& picked, bool doubleClick) {
    ListBoxState* state = ListBoxes().Find(window);
    if (state == nullptr)
        return "not a list box";
    if (StyleOf(window) & LBS_NOSEL)
        return "the list box allows no selection";
    const bool multiple = IsMultiple(window);
    if (!multiple && picked.size() != 1)
        return "a single-selection list box takes exactly one entry";
    for (int index : picked) {
        if (!state->entries.Valid(static_cast<WPARAM>(index)))
            return "the list box has no entry " + std::to_string(index);
    }
    SetFocus(window);
    // The picked entries replace the old selection and do not add to it. An empty pick gets this
    // far only in a multiple-selection box, where it clears every mark and leaves the caret alone.
    for (Entry& entry : state->entries.All())
        entry.selected = false;
    for (int index : picked)
        state->entries.At(static_cast<WPARAM>(index)).selected = true;
    if (!picked.empty())
        state->caret = picked.back();
    // The parent is told after the marks and caret are set, so a handler that queries the box sees
    // the new choice. A double click sends LBN_SELCHANGE first and then LBN_DBLCLK.
    const bool notify = (StyleOf(window) & LBS_NOTIFY) != 0;
    if (notify)
        NotifyParentCommand(window, LBN_SELCHANGE);
    if (notify && doubleClick)
        NotifyParentCommand(window, LBN_DBLCLK);
    return {};
}

}  // namespace controls
