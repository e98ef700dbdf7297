// The tab-control class: a row of labelled tabs, one selected. TCM_SETCURSEL changes it
// silently; a person's choice asks the parent first (TCN_SELCHANGING) and then tells it
// (TCN_SELCHANGE), as on Windows.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// Keeps a list of tabs and a selected index for each tab window, in a table entry made at
// WM_NCCREATE and dropped at WM_NCDESTROY. TabControlProc edits that entry on messages and shifts
// the index so that it follows the selected tab through inserts and deletes. DescribeTabControl
// copies the same entry into a view, and PickTab plays a person's choice, with the parent asked
// before the index moves and told after.
struct Tab {
    std::string text;
    int image = -1;
    LPARAM data = 0;
};

// current is either -1, for no selection, or a valid index into tabs, so a change to the list has
// to adjust it in the same step.
struct TabState {
    std::vector<Tab> tabs;
    int current = -1;
    WPARAM font = 0;
};

StateTable<TabState>& Tabs() {
    static StateTable<TabState>& table = TableOf<TabState>("controls.Tab");
    return table;
}

// Copies just the fields the mask names, so TCM_SETITEMA can change a label and leave the image
// and data alone. A null text pointer keeps the old label.
void Store(Tab& tab, const TCITEMA& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText != nullptr)
        tab.text = item.pszText;
    if (item.mask & TCIF_IMAGE)
        tab.image = item.iImage;
    if (item.mask & TCIF_PARAM)
        tab.data = item.lParam;
}

}  // namespace

LRESULT TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Tabs().Make(window);
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no entry and get the
    // default handling.
    TabState* state = Tabs().Find(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    std::vector<Tab>& tabs = state->tabs;
    switch (message) {
        // Neither state nor tabs may be used once the entry is dropped.
        case WM_NCDESTROY:
            Tabs().Drop(window);
            return DefWindowProcA(window, message, wParam, lParam);
        case TCM_INSERTITEMA: {
            const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
            if (item == nullptr)
                return -1;
            // An index past the end appends: 9 in a list of 3 becomes 3, which is also the value
            // returned.
            const int at = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(tabs.size()));
            Tab made;
            Store(made, *item);
            tabs.insert(tabs.begin() + at, std::move(made));
            // The selected tab moves right when the new one lands at or before it: with current 1,
            // an insert at 1 makes it 2. With -1 the test fails and nothing becomes selected.
            if (state->current >= at)
                ++state->current;
            return at;
        }
        case TCM_SETITEMA:
        case TCM_GETITEMA: {
            auto* item = reinterpret_cast<TCITEMA*>(lParam);
            if (item == nullptr || wParam >= tabs.size())
                return FALSE;
            Tab& tab = tabs[wParam];
            if (message == TCM_SETITEMA) {
                Store(tab, *item);
                return TRUE;
            }
            // Truncates to the caller's buffer, terminator included: "Settings" with cchTextMax 5
            // gives "Sett" and a null.
            if ((item->mask & TCIF_TEXT) && item->pszText != nullptr && item->cchTextMax > 0) {
                const std::size_t copied =
                    std::min(tab.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
                std::memcpy(item->pszText, tab.text.data(), copied);
                item->pszText[copied] = '\0';
            }
            if (item->mask & TCIF_IMAGE)
                item->iImage = tab.image;
            if (item->mask & TCIF_PARAM)
                item->lParam = tab.data;
            return TRUE;
        }
        case TCM_DELETEITEM:
            if (wParam >= tabs.size())
                return FALSE;
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(wParam));
            // Deleting the selected tab leaves none selected; deleting one before it shifts the
            // index down, so 2 becomes 1.
            if (state->current == static_cast<int>(wParam))
                state->current = -1;
            else if (state->current > static_cast<int>(wParam))
                --state->current;
            return TRUE;
        case TCM_DELETEALLITEMS:
            tabs.clear();
            state->current = -1;
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(tabs.size());
        case TCM_GETCURSEL:
            return state->current;
        // Returns the previous index, which may itself be -1; an index outside the list also gives
        // -1 and changes nothing.
        case TCM_SETCURSEL: {
            const auto index = static_cast<INT_PTR>(wParam);
            if (index < 0 || index >= static_cast<INT_PTR>(tabs.size()))
                return -1;
            return std::exchange(state->current, static_cast<int>(index));
        }
        default:
            return CommonControlMessage(window, state->font, message, wParam, lParam);
    }
}

void DescribeTabControl(HWND window, ControlView& view) {
    view.kind = "tabs";
    TabState* state = Tabs().Find(window);
    if (state == nullptr)
        return;
    for (const Tab& tab : state->tabs)
        view.items.push_back(tab.text);
    if (state->current >= 0)
        view.selected.push_back(state->current);
}

// Returns an empty string when the choice was carried out, was already current or was refused by
// the parent; other text says why it could not be tried or finished.
std::string PickTab(HWND window, int index) {
    TabState* state = Tabs().Find(window);
    if (state == nullptr)
        return "not a tab control";
    if (index < 0 || index >= static_cast<int>(state->tabs.size()))
        return "the tab control has no tab " + std::to_string(index);
    if (index == state->current)
        return {};
    NMHDR changing = {};
    if (NotifyParent(window, TCN_SELCHANGING, &changing) != 0)
        return {};  // the parent keeps the tab (a page that refuses to be left)
    // The parent's handler may have destroyed the control or deleted tabs, so the entry and the
    // index are checked again before use.
    state = Tabs().Find(window);
    if (state == nullptr || index >= static_cast<int>(state->tabs.size()))
        return "the tab control changed while its tab was left";
    state->current = index;
    NMHDR changed = {};
    NotifyParent(window, TCN_SELCHANGE, &changed);
    return {};
}

}  // namespace controls
