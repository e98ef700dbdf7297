// What the control classes of this folder share: the state each keeps per window, the
// notifications they send their parent, and what a person can do with each of them (used by
// the dialog driver, which reaches a control the way a person's mouse and keys would).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/DialogDriver.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/user/Handles.h"
#include "platform/user/Messages.h"

namespace controls {

// The state of every window of one control class, made at WM_NCCREATE and dropped at
// WM_NCDESTROY, so a destroyed control's state never outlives its handle. One table per class
// for the process (see TableOf), as the class's procedure may come from another copy of the
// platform than the caller's.
template <typename State>
class StateTable {
public:
    State* Find(HWND window) {
        auto found = states_.find(window);
        return found == states_.end() ? nullptr : found->second.get();
    }
    State& Make(HWND window) {
        auto& slot = states_[window];
        slot = std::make_unique<State>();
        return *slot;
    }
    void Drop(HWND window) { states_.erase(window); }
    // What a class's procedure does first with every message: make the state at WM_NCCREATE,
    // drop it at WM_NCDESTROY, and give the window's state (null once dropped or never made).
    State* Follow(HWND window, UINT message) {
        if (message == WM_NCCREATE)
            Make(window);
        else if (message == WM_NCDESTROY)
            Drop(window);
        return Find(window);
    }
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [window, state] : states_)
            visit(window, *state);
    }

private:
    std::map<HWND, std::unique_ptr<State>> states_;
};

// The process's table of a class's states, shared by name between copies of the platform.
template <typename State>
StateTable<State>& TableOf(const char* slotName) {
    return *static_cast<StateTable<State>*>(
        process_slots::Slot(slotName, []() -> void* { return new StateTable<State>(); }));
}

// WM_COMMAND to the parent with the control's id and a notification code.
void NotifyParentCommand(HWND control, WORD code);
// WM_NOTIFY to the parent; the header's window, id and code are filled in here.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header);

// The codes a class sends its parent by WM_COMMAND when it gains and loses the focus (0: none).
struct FocusCodes {
    WORD gained = 0;
    WORD lost = 0;
};
// What every class answers alike, for its procedure's default: WM_SETFONT keeps the font in the
// class's state and WM_GETFONT gives it back; WM_SETFOCUS and WM_KILLFOCUS tell the parent where
// the class has codes for them; everything else goes to DefWindowProcA.
LRESULT CommonControlMessage(HWND window, WPARAM& font, UINT message, WPARAM wParam, LPARAM lParam,
                             FocusCodes focus = {});

DWORD StyleOf(HWND window);
int IdOf(HWND window);
std::string TextOf(HWND window);
// The class name as registered, for telling the kinds of control apart.
std::string ClassOf(HWND window);
bool IsClass(HWND window, const char* className);

// Each class's window procedure, registered by RegisterStandardControlClasses.
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a person sees of each kind: fills kind, text, check, items and selected.
void DescribeButton(HWND window, ControlView& view);
void DescribeEdit(HWND window, ControlView& view);
void DescribeComboBox(HWND window, ControlView& view);
void DescribeListBox(HWND window, ControlView& view);
void DescribeListView(HWND window, ControlView& view);
void DescribeUpDown(HWND window, ControlView& view);
void DescribeTabControl(HWND window, ControlView& view);

// What a person does; each answers an empty text or why it could not be done.
std::string ClickButton(HWND window);
bool IsRadioButton(HWND window);
std::string ClickStatic(HWND window);
std::string TypeIntoEdit(HWND window, const std::string& text);
std::string TypeIntoComboBox(HWND window, const std::string& text);
std::string PickComboBoxEntry(HWND window, int index);
std::string PickListBoxEntries(HWND window, const std::vector<int>& entries, bool doubleClick);
std::string ClickListViewItem(HWND window, int item, UINT notification);
std::string SelectListViewItems(HWND window, const std::vector<int>& items);
std::string EditListViewLabel(HWND window, int item, const std::string* text);
std::string SpinUpDown(HWND window, int delta);
std::string PickTab(HWND window, int index);

// The index of an entry by its exact text in a combo box, list box or list view, or -1.
int FindEntryByText(HWND window, const std::string& text);

}  // namespace controls
