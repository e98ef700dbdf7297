// The list-view class: icon and report views with columns, items, sub-item texts, item data,
// item states (selected, focused), image lists and label editing. State changes notify the
// parent (LVN_ITEMCHANGING, LVN_ITEMCHANGED) whoever makes them, as on Windows; clicks and
// label edits come from a person. Items lie in rows of kRowHeight pixels for hit tests.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// Rows have one fixed height, so ItemPoint and LVM_HITTEST turn an index into a position and back
// with plain arithmetic; the two must use the same row and header sizes or clicks land on the
// wrong item.
constexpr int kRowHeight = 17;
constexpr int kHeaderHeight = 20;

struct Column {
    std::string text;
    int width = 0;
    int format = LVCFMT_LEFT;
};

// One row. The state bits change through ChangeState so that the parent is told; texts, image and
// data are written directly and send no state notification.
struct Item {
    std::string text;
    std::vector<std::string> subItems;  // sub-item 1 at index 0
    int image = 0;
    LPARAM data = 0;
    UINT state = 0;
};

// All that one list-view window holds. It lives in the table under its window handle, from
// WM_NCCREATE to WM_NCDESTROY. A pointer to it can go stale whenever parent code runs, which is
// why the functions below call Find again after a notification.
struct ListViewState {
    std::vector<Column> columns;
    std::vector<Item> items;
    // Indexed directly by the wParam of LVM_SETIMAGELIST and LVM_GETIMAGELIST, which refuse values
    // above 2.
    HIMAGELIST imageLists[3] = {nullptr, nullptr, nullptr};
    DWORD extendedStyle = 0;
    // Both indexes use -1 for "none". They name items by position, so InsertItem and DeleteItem
    // have to shift them when rows move.
    int selectionMark = -1;
    int editingItem = -1;
    HWND editWindow = nullptr;
    WPARAM font = 0;
};

// The static reference asks TableOf for the table on the first call and reuses it afterwards.
StateTable<ListViewState>& ListViews() {
    static StateTable<ListViewState>& table = TableOf<ListViewState>("controls.ListView");
    return table;
}

// The header takes space only in report view and only without LVS_NOCOLUMNHEADER. The view type is
// a number inside LVS_TYPEMASK, so it is compared as a whole and not tested as a bit.
int HeaderHeight(HWND window) {
    const DWORD style = StyleOf(window);
    const bool report = (style & LVS_TYPEMASK) == LVS_REPORT;
    return report && !(style & LVS_NOCOLUMNHEADER) ? kHeaderHeight : 0;
}

// Gives a client point inside the item's row, at its middle height. With a header, item 2 lies at
// 20 + 2 * 17 + 8 = 62, and LVM_HITTEST takes it back: (62 - 20) / 17 = 2.
POINT ItemPoint(HWND window, int item) {
    return POINT{4, HeaderHeight(window) + item * kRowHeight + kRowHeight / 2};
}

// Copies as much as fits and terminates the result. With a capacity of 5, "Selected" becomes
// "Sele" plus the null. A null buffer or a capacity of zero or less leaves the caller's memory
// untouched.
void CopyOut(const std::string& text, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0)
        return;
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
}

// Builds the NMLISTVIEW for item and state notifications and returns the parent's answer, which
// ChangeState reads as a refusal and LVM_DELETEALLITEMS as a wish for quiet. An item of -1 stands
// for the whole view and leaves the point at zero.
LRESULT NotifyItem(HWND window, UINT code, int item, UINT newState, UINT oldState, UINT changed,
                   LPARAM data) {
    NMLISTVIEW note = {};
    note.iItem = item;
    note.uNewState = newState;
    note.uOldState = oldState;
    note.uChanged = changed;
    note.lParam = data;
    if (item >= 0)
        note.ptAction = ItemPoint(window, item);
    return NotifyParent(window, code, &note.hdr);
}

// Changes an item's state under a mask, with the notifications; false when the parent refused.
// The state table is looked up again after each notification, as handlers may change the view.
bool ChangeState(HWND window, int item, UINT state, UINT mask) {
    // Both notifications are sent only for a real change, and only LVN_ITEMCHANGING can stop it.
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr || item < 0 || item >= static_cast<int>(view->items.size()))
        return false;
    const UINT oldState = view->items[static_cast<std::size_t>(item)].state;
    // Bits outside the mask keep their old value. With an old state of 3 (selected and focused), a
    // mask of 2 and a state of 0, the result is (3 & ~2) | 0 = 1: still focused, no longer
    // selected.
    const UINT newState = (oldState & ~mask) | (state & mask);
    // An unchanged state counts as success and stays silent, so callers may repeat a request
    // without sending the parent needless notifications.
    if (newState == oldState)
        return true;
    // Copied now because the handler may delete or move the item, while both notifications should
    // carry the same value.
    const LPARAM data = view->items[static_cast<std::size_t>(item)].data;
    if (NotifyItem(window, LVN_ITEMCHANGING, item, newState, oldState, LVIF_STATE, data) != 0)
        return false;
    view = ListViews().Find(window);
    if (view == nullptr || item >= static_cast<int>(view->items.size()))
        return false;
    // Stored before LVN_ITEMCHANGED, so a handler that asks for the item's state already gets the
    // new one.
    view->items[static_cast<std::size_t>(item)].state = newState;
    NotifyItem(window, LVN_ITEMCHANGED, item, newState, oldState, LVIF_STATE, data);
    return true;
}

// Looks the view up on each call and gives 0 once it is gone. Loops that notify the parent call
// this on every pass, so they end properly if a handler deletes items or destroys the window.
int ItemCount(HWND window) {
    ListViewState* view = ListViews().Find(window);
    return view == nullptr ? 0 : static_cast<int>(view->items.size());
}

// Sets one item's state, keeping one focused item and, for LVS_SINGLESEL, one selected item.
void SetItemState(HWND window, int item, UINT state, UINT mask) {
    // Only setting a bit affects the other items; clearing the focus or the selection of one item
    // leaves the rest as they are.
    const bool selecting = (mask & LVIS_SELECTED) && (state & LVIS_SELECTED);
    const bool focusing = (mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED);
    const bool single = (StyleOf(window) & LVS_SINGLESEL) != 0;
    // The other items give up the focus or selection before this one takes it, so the parent sees
    // the deselection first and then the selection. Each step goes through ChangeState and sends
    // its own notifications.
    for (int other = 0; other < ItemCount(window); ++other) {
        if (other == item)
            continue;
        if (focusing)
            ChangeState(window, other, 0, LVIS_FOCUSED);
        if (selecting && single)
            ChangeState(window, other, 0, LVIS_SELECTED);
    }
    ChangeState(window, item, state, mask);
}

// Tests only the conditions named in the flags, and an item must meet all of them. With neither
// flag set each item matches, so LVM_GETNEXTITEM then simply steps to the next index.
bool Matches(const Item& item, UINT flags) {
    if ((flags & LVNI_SELECTED) && !(item.state & LVIS_SELECTED))
        return false;
    if ((flags & LVNI_FOCUSED) && !(item.state & LVIS_FOCUSED))
        return false;
    return true;
}

// Returns the index where the item really landed, which can differ from iItem under a sort style
// or after clamping. The caller must use this result. A source that names a sub-item is refused
// with -1, as sub-item texts are set on an existing item.
int InsertItem(HWND window, ListViewState& view, const LVITEMA& source) {
    if (source.iSubItem != 0)
        return -1;
    Item item;
    if ((source.mask & LVIF_TEXT) && source.pszText != nullptr)
        item.text = source.pszText;
    if (source.mask & LVIF_IMAGE)
        item.image = source.iImage;
    if (source.mask & LVIF_PARAM)
        item.data = source.lParam;
    // An index past the end appends and a negative one inserts at the front: with 3 items, 1000
    // becomes 3.
    int at = std::clamp(source.iItem, 0, static_cast<int>(view.items.size()));
    const DWORD style = StyleOf(window);
    // A sort style overrides the requested index. The scan stops at the first item that belongs
    // after the new one, ignoring case: "Banana" going into "apple", "cherry" stops at "cherry"
    // and gets index 1. Equal texts are passed over, so a new item lands behind its equals. This
    // relies on the items already being in order.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool ascending = (style & LVS_SORTASCENDING) != 0;
        at = 0;
        while (at < static_cast<int>(view.items.size())) {
            const int order = strcasecmp(view.items[static_cast<std::size_t>(at)].text.c_str(),
                                         item.text.c_str());
            if (ascending ? order > 0 : order < 0)
                break;
            ++at;
        }
    }
    view.items.insert(view.items.begin() + at, std::move(item));
    // Items from the insertion point on move down by one, and the remembered indexes follow: a
    // mark of 3 becomes 4 after an insert at 1. An unset mark of -1 is below any insertion point
    // and stays.
    if (view.selectionMark >= at)
        ++view.selectionMark;
    if (view.editingItem >= at)
        ++view.editingItem;
    // The item goes in with state 0 and gets its first state afterwards through SetItemState, so
    // the parent hears of it and the single-selection rule holds.
    const UINT state = (source.mask & LVIF_STATE) ? (source.state & source.stateMask) : 0;
    // Read from the stored item, since the local one has been moved from.
    const LPARAM data = view.items[static_cast<std::size_t>(at)].data;
    NotifyItem(window, LVN_INSERTITEM, at, 0, 0, 0, data);
    if (state != 0)
        SetItemState(window, at, state, source.stateMask);
    return at;
}

// Gives the text slot for reading or writing, or null for a bad index. A sub-item that does not
// exist yet is made, with empty ones before it: sub-item 3 on an item with one sub-item text grows
// the vector to 3 and returns index 2. The pointer is good only until the items or their sub-items
// are changed.
std::string* TextOfItem(ListViewState& view, int item, int subItem) {
    if (item < 0 || item >= static_cast<int>(view.items.size()) || subItem < 0)
        return nullptr;
    Item& entry = view.items[static_cast<std::size_t>(item)];
    if (subItem == 0)
        return &entry.text;
    if (static_cast<std::size_t>(subItem) > entry.subItems.size())
        entry.subItems.resize(static_cast<std::size_t>(subItem));
    return &entry.subItems[static_cast<std::size_t>(subItem - 1)];
}

void DeleteItem(HWND window, int item) {
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr || item < 0 || item >= static_cast<int>(view->items.size()))
        return;
    // Sent while the item is still in the list, so the parent can read it and release whatever its
    // data refers to.
    NotifyItem(window, LVN_DELETEITEM, item, 0, 0, 0,
               view->items[static_cast<std::size_t>(item)].data);
    // The handler may have deleted items or the window itself, so both the view and the index are
    // checked again before the erase.
    view = ListViews().Find(window);
    if (view == nullptr || item >= static_cast<int>(view->items.size()))
        return;
    view->items.erase(view->items.begin() + item);
    // A mark on the deleted item is cleared and a later one moves up: with the mark on 4, deleting
    // item 2 leaves it on 3.
    if (view->selectionMark == item)
        view->selectionMark = -1;
    else if (view->selectionMark > item)
        --view->selectionMark;
    if (view->editingItem == item)
        view->editingItem = -1;
    else if (view->editingItem > item)
        --view->editingItem;
}

void EndEditWindow(ListViewState& view) {
    // The fields are cleared before the window is destroyed, so code that runs during
    // DestroyWindow already finds no edit in progress.
    HWND edit = std::exchange(view.editWindow, nullptr);
    view.editingItem = -1;
    if (edit != nullptr && IsWindow(edit))
        DestroyWindow(edit);
}

// LVN_BEGINLABELEDIT, and the edit window when the parent allows it.
HWND BeginLabelEdit(HWND window, int item) {
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr || item < 0 || item >= static_cast<int>(view->items.size()))
        return nullptr;
    // An edit still open on some item is dropped without LVN_ENDLABELEDIT, and its label keeps the
    // old text.
    if (view->editWindow != nullptr)
        EndEditWindow(*view);
    NMLVDISPINFOA note = {};
    // A copy, because the notification structure takes a writable pointer and the item itself may
    // change while the handler runs.
    std::string text = view->items[static_cast<std::size_t>(item)].text;
    note.item.mask = LVIF_TEXT | LVIF_PARAM;
    note.item.iItem = item;
    note.item.pszText = text.data();
    note.item.lParam = view->items[static_cast<std::size_t>(item)].data;
    // A nonzero answer refuses the edit. The null returned here is what EditListViewLabel reports
    // as a refusal.
    if (NotifyParent(window, LVN_BEGINLABELEDITA, &note.hdr) != 0)
        return nullptr;
    view = ListViews().Find(window);
    if (view == nullptr || item >= static_cast<int>(view->items.size()))
        return nullptr;
    // The edit class has to exist before CreateWindowExA can use it, and the parent may not have
    // created any standard control yet.
    RegisterStandardControlClasses();
    const POINT at = ItemPoint(window, item);
    // ItemPoint gives the middle of the row, so half a row is taken off to reach its top: item 2
    // under a header gives 62 - 8 = 54, which is 20 + 2 * 17.
    HWND edit =
        CreateWindowExA(0, WC_EDITA, view->items[static_cast<std::size_t>(item)].text.c_str(),
                        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, at.x,
                        at.y - kRowHeight / 2, 120, kRowHeight, window, nullptr, nullptr, nullptr);
    // Creating a window runs window procedures, so the view is looked up once more before the edit
    // is recorded in it.
    view = ListViews().Find(window);
    if (view == nullptr)
        return nullptr;
    view->editingItem = item;
    view->editWindow = edit;
    return edit;
}

// LVN_ENDLABELEDIT with the new text (null: cancelled); the label changes when the parent
// answers TRUE.
void FinishLabelEdit(HWND window, const std::string* text) {
    // Does nothing when no edit is running, which makes a stray cancel harmless. The new text
    // comes from the caller; the edit window's own text is not read.
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr || view->editingItem < 0)
        return;
    // Kept in a local because EndEditWindow resets editingItem to -1. The edit window is gone by
    // the time the parent is asked.
    const int item = view->editingItem;
    EndEditWindow(*view);
    // A writable copy for the parent. What the handler writes into it is not taken over; the label
    // gets the caller's text.
    std::string edited = text != nullptr ? *text : std::string();
    NMLVDISPINFOA note = {};
    note.item.mask = LVIF_TEXT | LVIF_PARAM;
    note.item.iItem = item;
    note.item.pszText = text != nullptr ? edited.data() : nullptr;
    note.item.cchTextMax = static_cast<int>(edited.size() + 1);
    note.item.lParam = view->items[static_cast<std::size_t>(item)].data;
    const LRESULT accepted = NotifyParent(window, LVN_ENDLABELEDITA, &note.hdr);
    view = ListViews().Find(window);
    if (accepted != 0 && text != nullptr && view != nullptr &&
        item < static_cast<int>(view->items.size()))
        view->items[static_cast<std::size_t>(item)].text = *text;
}

// Sends a click-type notification and returns the parent's answer, which ClickListViewItem needs
// to decide on the context menu.
LRESULT NotifyActivate(HWND window, UINT code, int item) {
    NMITEMACTIVATE note = {};
    note.iItem = item;
    note.iSubItem = 0;
    if (item >= 0) {
        note.ptAction = ItemPoint(window, item);
        if (ListViewState* view = ListViews().Find(window))
            note.lParam = view->items[static_cast<std::size_t>(item)].data;
    } else {
        // A click on empty space is placed just below the last row. With a header and 3 items that
        // is 20 + 51 + 4 = 75, for which LVM_HITTEST finds row 3 and so no item.
        note.ptAction = POINT{4, HeaderHeight(window) + ItemCount(window) * kRowHeight + 4};
    }
    return NotifyParent(window, code, &note.hdr);
}

// Handles the messages of a window whose state exists. The view reference was looked up before the
// message, so cases that notify the parent go on by window handle or look the view up again.
LRESULT Proc(HWND window, ListViewState& view, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case LVM_INSERTCOLUMNA: {
            const auto* column = reinterpret_cast<const LVCOLUMNA*>(lParam);
            if (column == nullptr)
                return -1;
            Column made;
            if ((column->mask & LVCF_TEXT) && column->pszText != nullptr)
                made.text = column->pszText;
            if (column->mask & LVCF_WIDTH)
                made.width = column->cx;
            if (column->mask & LVCF_FMT)
                made.format = column->fmt;
            // The position is clamped to the existing columns, so a large index appends; the
            // result is the index really used.
            const int at =
                std::clamp(static_cast<int>(wParam), 0, static_cast<int>(view.columns.size()));
            view.columns.insert(view.columns.begin() + at, std::move(made));
            return at;
        }
        case LVM_SETCOLUMNA:
        case LVM_GETCOLUMNA: {
            auto* column = reinterpret_cast<LVCOLUMNA*>(lParam);
            // wParam is unsigned, so a column of -1 arrives as a huge value and this one test
            // refuses it too.
            if (column == nullptr || wParam >= view.columns.size())
                return FALSE;
            Column& held = view.columns[wParam];
            if (message == LVM_SETCOLUMNA) {
                if ((column->mask & LVCF_TEXT) && column->pszText != nullptr)
                    held.text = column->pszText;
                if (column->mask & LVCF_WIDTH)
                    held.width = column->cx;
                if (column->mask & LVCF_FMT)
                    held.format = column->fmt;
            } else {
                if (column->mask & LVCF_TEXT)
                    CopyOut(held.text, column->pszText, column->cchTextMax);
                if (column->mask & LVCF_WIDTH)
                    column->cx = held.width;
                if (column->mask & LVCF_FMT)
                    column->fmt = held.format;
                if (column->mask & LVCF_SUBITEM)
                    column->iSubItem = static_cast<int>(wParam);
            }
            return TRUE;
        }
        case LVM_DELETECOLUMN:
            if (wParam >= view.columns.size())
                return FALSE;
            view.columns.erase(view.columns.begin() + static_cast<std::ptrdiff_t>(wParam));
            return TRUE;
        case LVM_GETCOLUMNWIDTH:
            return wParam < view.columns.size() ? view.columns[wParam].width : 0;
        case LVM_SETCOLUMNWIDTH:
            if (wParam >= view.columns.size())
                return FALSE;
            view.columns[wParam].width = static_cast<int>(LOWORD(lParam));
            return TRUE;
        case LVM_INSERTITEMA:
            return lParam == 0
                       ? -1
                       : InsertItem(window, view, *reinterpret_cast<const LVITEMA*>(lParam));
        case LVM_SETITEMA: {
            const auto* source = reinterpret_cast<const LVITEMA*>(lParam);
            if (source == nullptr)
                return FALSE;
            std::string* text = TextOfItem(view, source->iItem, source->iSubItem);
            if (text == nullptr)
                return FALSE;
            if ((source->mask & LVIF_TEXT) && source->pszText != nullptr)
                *text = source->pszText;
            // Image, data and state belong to the whole item, so they are ignored when the message
            // names a sub-item.
            if (source->iSubItem == 0) {
                Item& item = view.items[static_cast<std::size_t>(source->iItem)];
                if (source->mask & LVIF_IMAGE)
                    item.image = source->iImage;
                if (source->mask & LVIF_PARAM)
                    item.data = source->lParam;
                // Comes last because it notifies the parent, whose handler may change the items
                // and leave the references above dangling.
                if (source->mask & LVIF_STATE)
                    SetItemState(window, source->iItem, source->state, source->stateMask);
            }
            return TRUE;
        }
        case LVM_GETITEMA: {
            auto* out = reinterpret_cast<LVITEMA*>(lParam);
            if (out == nullptr)
                return FALSE;
            // Asking for a sub-item that was not set succeeds with an empty text; only a bad item
            // or a negative sub-item fails.
            std::string* text = TextOfItem(view, out->iItem, out->iSubItem);
            if (text == nullptr)
                return FALSE;
            if (out->mask & LVIF_TEXT)
                CopyOut(*text, out->pszText, out->cchTextMax);
            const Item& item = view.items[static_cast<std::size_t>(out->iItem)];
            if (out->mask & LVIF_IMAGE)
                out->iImage = item.image;
            if (out->mask & LVIF_PARAM)
                out->lParam = item.data;
            // Only the bits asked for in stateMask are returned.
            if (out->mask & LVIF_STATE)
                out->state = item.state & out->stateMask;
            return TRUE;
        }
        case LVM_GETITEMTEXTA: {
            auto* out = reinterpret_cast<LVITEMA*>(lParam);
            std::string* text = out == nullptr
                                    ? nullptr
                                    : TextOfItem(view, static_cast<int>(wParam), out->iSubItem);
            if (text == nullptr)
                return 0;
            CopyOut(*text, out->pszText, out->cchTextMax);
            // The result is the number of characters copied, without the null: for "Selected" and
            // a buffer of 5 it is min(8, 4) = 4.
            return out->cchTextMax > 0
                       ? static_cast<LRESULT>(
                             std::min(text->size(), static_cast<std::size_t>(out->cchTextMax - 1)))
                       : 0;
        }
        case LVM_SETITEMTEXTA: {
            const auto* source = reinterpret_cast<const LVITEMA*>(lParam);
            std::string* text = source == nullptr
                                    ? nullptr
                                    : TextOfItem(view, static_cast<int>(wParam), source->iSubItem);
            if (text == nullptr)
                return FALSE;
            *text = source->pszText != nullptr ? source->pszText : "";
            return TRUE;
        }
        case LVM_SETITEMSTATE: {
            const auto* source = reinterpret_cast<const LVITEMA*>(lParam);
            if (source == nullptr)
                return FALSE;
            const auto item = static_cast<INT_PTR>(wParam);
            // An index of -1 addresses all items. The signed cast above is what makes it
            // recognisable in the unsigned wParam.
            if (item == -1) {
                for (int each = 0; each < ItemCount(window); ++each)
                    ChangeState(window, each, source->state, source->stateMask);
                return TRUE;
            }
            if (item < 0 || item >= ItemCount(window))
                return FALSE;
            SetItemState(window, static_cast<int>(item), source->state, source->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            return wParam < view.items.size()
                       ? static_cast<LRESULT>(view.items[wParam].state & static_cast<UINT>(lParam))
                       : 0;
        case LVM_GETITEMCOUNT:
            return static_cast<LRESULT>(view.items.size());
        case LVM_DELETEITEM: {
            const auto item = static_cast<INT_PTR>(wParam);
            if (item < 0 || item >= ItemCount(window))
                return FALSE;
            DeleteItem(window, static_cast<int>(item));
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            // A nonzero answer means the parent does not want an LVN_DELETEITEM for each item.
            // Otherwise the items go one by one from the front, each with its notification.
            const LRESULT quiet = NotifyItem(window, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0);
            if (quiet == 0) {
                while (ItemCount(window) > 0)
                    DeleteItem(window, 0);
            }
            // Empties the list in the quiet case, and in both cases resets the mark and closes an
            // open label edit.
            if (ListViewState* left = ListViews().Find(window)) {
                left->items.clear();
                left->selectionMark = -1;
                EndEditWindow(*left);
            }
            return TRUE;
        }
        case LVM_GETNEXTITEM: {
            // The search begins after the start item and does not wrap: a start of 4 looks from 5
            // on, and -1 looks from 0. Passing each result back in walks through all matches until
            // -1.
            const auto start = static_cast<INT_PTR>(wParam);
            const UINT flags = static_cast<UINT>(LOWORD(lParam));
            for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start) + 1;
                 i < view.items.size(); ++i) {
                if (Matches(view.items[i], flags))
                    return static_cast<LRESULT>(i);
            }
            return -1;
        }
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(view.items.begin(), view.items.end(), [](const Item& item) {
                return (item.state & LVIS_SELECTED) != 0;
            });
        case LVM_FINDITEMA: {
            const auto* find = reinterpret_cast<const LVFINDINFOA*>(lParam);
            if (find == nullptr)
                return -1;
            const auto start = static_cast<INT_PTR>(wParam);
            for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start) + 1;
                 i < view.items.size(); ++i) {
                const Item& item = view.items[i];
                // A search by data takes precedence over the text. Without LVFI_PARAM the text is
                // compared ignoring case, and LVFI_PARTIAL compares only the length of the
                // searched text, so "rep" finds "Report".
                if (find->flags & LVFI_PARAM) {
                    if (item.data == find->lParam)
                        return static_cast<LRESULT>(i);
                } else if (find->psz != nullptr) {
                    const bool partial = (find->flags & LVFI_PARTIAL) != 0;
                    const bool match = partial ? strncasecmp(item.text.c_str(), find->psz,
                                                             std::strlen(find->psz)) == 0
                                               : strcasecmp(item.text.c_str(), find->psz) == 0;
                    if (match)
                        return static_cast<LRESULT>(i);
                }
            }
            return -1;
        }
        case LVM_SETIMAGELIST:
            if (wParam > 2)
                return 0;
            // The former list goes back to the caller and is not destroyed here; the view no
            // longer holds it, so releasing it is up to the caller.
            return reinterpret_cast<LRESULT>(
                std::exchange(view.imageLists[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
        case LVM_GETIMAGELIST:
            return wParam > 2 ? 0 : reinterpret_cast<LRESULT>(view.imageLists[wParam]);
        case LVM_EDITLABELA: {
            const auto item = static_cast<INT_PTR>(wParam);
            // A negative index cancels the running edit; the parent gets LVN_ENDLABELEDIT with a
            // null text.
            if (item < 0) {
                FinishLabelEdit(window, nullptr);
                return 0;
            }
            return reinterpret_cast<LRESULT>(BeginLabelEdit(window, static_cast<int>(item)));
        }
        case LVM_GETEDITCONTROL:
            return reinterpret_cast<LRESULT>(view.editWindow);
        case LVM_ENSUREVISIBLE:
            return TRUE;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // A mask of 0 replaces the whole extended style. Otherwise only the masked bits
            // change: 0x21 with a mask of 0x20 and a value of 0 becomes 0x01.
            const DWORD mask = wParam == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(wParam);
            const DWORD previous = view.extendedStyle;
            view.extendedStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
            return previous;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return view.extendedStyle;
        case LVM_GETSELECTIONMARK:
            return view.selectionMark;
        case LVM_SETSELECTIONMARK:
            return std::exchange(view.selectionMark, static_cast<int>(lParam));
        case LVM_HITTEST: {
            auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (hit == nullptr)
                return -1;
            const int row = (hit->pt.y - HeaderHeight(window)) / kRowHeight;
            hit->iSubItem = 0;
            // The lower bound on y is needed because integer division rounds towards zero: y = 10
            // under a header gives (10 - 20) / 17 = 0, which would pass for row 0. The x position
            // is not looked at.
            if (hit->pt.y >= HeaderHeight(window) && row < static_cast<int>(view.items.size())) {
                hit->flags = LVHT_ONITEMLABEL;
                hit->iItem = row;
                return row;
            }
            hit->flags = LVHT_NOWHERE;
            hit->iItem = -1;
            return -1;
        }
        case LVM_SORTITEMS: {
            auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
            if (compare == nullptr)
                return FALSE;
            // The callback gets the data values of two items, not their indexes, plus the caller's
            // wParam. The sort is stable, so items it calls equal keep their order.
            std::stable_sort(view.items.begin(), view.items.end(),
                             [compare, wParam](const Item& a, const Item& b) {
                                 return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0;
                             });
            return TRUE;
        }
        case WM_SETFOCUS: {
            NMHDR note = {};
            NotifyParent(window, NM_SETFOCUS, &note);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR note = {};
            NotifyParent(window, NM_KILLFOCUS, &note);
            return 0;
        }
        default:
            return CommonControlMessage(window, view.font, message, wParam, lParam);
    }
}

}  // namespace

// Ties the state to the window's life: made at WM_NCCREATE, dropped at WM_NCDESTROY. A message
// outside that span finds no state and gets the default handling.
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        ListViews().Make(window);
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Without LVS_SHAREIMAGELISTS the view owns its image lists, as on Windows.
        if (!(StyleOf(window) & LVS_SHAREIMAGELISTS)) {
            for (HIMAGELIST list : view->imageLists) {
                if (list != nullptr)
                    ImageList_Destroy(list);
            }
        }
        // The view pointer is dead after this, so the image lists have to be released before it.
        ListViews().Drop(window);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return Proc(window, *view, message, wParam, lParam);
}

// Fills the description with the item texts in order and the indexes of the selected ones.
// Sub-item texts are not included.
void DescribeListView(HWND window, ControlView& view) {
    view.kind = "listview";
    ListViewState* state = ListViews().Find(window);
    if (state == nullptr)
        return;
    for (std::size_t i = 0; i < state->items.size(); ++i) {
        view.items.push_back(state->items[i].text);
        if (state->items[i].state & LVIS_SELECTED)
            view.selected.push_back(static_cast<int>(i));
    }
}

// Acts out a person's click: focus, selection, then the notifications. An item of -1 clicks empty
// space and clears the selection. An empty result means success; otherwise it says what was wrong.
std::string ClickListViewItem(HWND window, int item, UINT notification) {
    if (item < -1 || item >= ItemCount(window))
        return "the list view has no item " + std::to_string(item);
    SetFocus(window);
    const bool right = notification == NM_RCLICK;
    if (item >= 0) {
        // A right click on a selected item keeps the selection, so a menu can act on several
        // items. With 1, 2 and 3 selected, a right click on 2 keeps all three, while one on 5
        // leaves only 5.
        const bool keep = right && (SendMessageA(window, LVM_GETITEMSTATE,
                                                 static_cast<WPARAM>(item), LVIS_SELECTED) != 0);
        if (!keep) {
            for (int other = 0; other < ItemCount(window); ++other) {
                if (other != item)
                    ChangeState(window, other, 0, LVIS_SELECTED);
            }
        }
        SetItemState(window, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (ListViewState* view = ListViews().Find(window))
            view->selectionMark = item;
    } else {
        for (int other = 0; other < ItemCount(window); ++other)
            ChangeState(window, other, 0, LVIS_SELECTED);
    }
    // The first click of a double click is reported as NM_CLICK before NM_DBLCLK, as on Windows.
    if (notification == NM_DBLCLK)
        NotifyActivate(window, NM_CLICK, item);
    const LRESULT handled = NotifyActivate(window, notification, item);
    // The context menu follows only if the parent answered 0 to NM_RCLICK, and the window is
    // checked first because the handler may have destroyed it.
    if (right && handled == 0 && IsWindow(window)) {
        POINT at = item >= 0 ? ItemPoint(window, item) : POINT{4, 4};
        // WM_CONTEXTMENU carries screen coordinates, while the item's point is in client
        // coordinates.
        ClientToScreen(window, &at);
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                     MakePointLParam(at.x, at.y));
    }
    return {};
}

std::string SelectListViewItems(HWND window, const std::vector<int>& items) {
    if ((StyleOf(window) & LVS_SINGLESEL) && items.size() > 1)
        return "a single-selection list view takes one item";
    // All indexes are checked before anything changes, so a bad one leaves selection and focus as
    // they were.
    for (int item : items) {
        if (item < 0 || item >= ItemCount(window))
            return "the list view has no item " + std::to_string(item);
    }
    SetFocus(window);
    // Unwanted items are deselected before the wanted ones are selected. Items selected before and
    // after cause no notification, as ChangeState skips unchanged states.
    for (int each = 0; each < ItemCount(window); ++each) {
        if (std::find(items.begin(), items.end(), each) == items.end())
            ChangeState(window, each, 0, LVIS_SELECTED);
    }
    for (int item : items)
        ChangeState(window, item, LVIS_SELECTED, LVIS_SELECTED);
    // The last item in the caller's order gets the focus and the mark. The mask covers only the
    // focus, so the selection just made stays.
    if (!items.empty()) {
        SetItemState(window, items.back(), LVIS_FOCUSED, LVIS_FOCUSED);
        if (ListViewState* view = ListViews().Find(window))
            view->selectionMark = items.back();
    }
    NotifyActivate(window, NM_CLICK, items.empty() ? -1 : items.back());
    return {};
}

// Finishes a label edit with the text, or cancels it when the text is null, and starts the edit
// first if needed. While item 2 is being edited, 2 or any negative index finishes that edit, and 5
// begins a new one on item 5. An empty result means success.
std::string EditListViewLabel(HWND window, int item, const std::string* text) {
    ListViewState* view = ListViews().Find(window);
    if (view == nullptr)
        return "not a list view";
    if (view->editingItem < 0 || (item >= 0 && item != view->editingItem)) {
        if (text == nullptr)
            return "the list view has no label edit to cancel";
        // The style is checked only when an edit has to be started; one that is already running
        // can be finished without it.
        if (!(StyleOf(window) & LVS_EDITLABELS))
            return "the list view does not let labels be edited";
        if (item < 0 || item >= ItemCount(window))
            return "the list view has no item " + std::to_string(item);
        SetFocus(window);
        SetItemState(window, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (BeginLabelEdit(window, item) == nullptr)
            return "the dialog refused to edit the label";
    }
    FinishLabelEdit(window, text);
    return {};
}

}  // namespace controls
