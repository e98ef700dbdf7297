// The button class: push buttons, check boxes (two- and three-state), radio buttons and group
// boxes. Only a click (by a person or BM_CLICK) notifies the parent; BM_SETCHECK never does.
#include <utility>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// Keeps a check value, pushed flag, image and font for each button window and answers the button
// messages from them. ButtonProc handles messages, while ClickButton stands for a person's click;
// both reach Click, which updates the check through ApplyClick and then notifies the parent. The
// kind of button is not stored but read from the window style each time, so a change by
// BM_SETSTYLE takes effect at once.
struct ButtonState {
    int check = BST_UNCHECKED;
    bool pushed = false;
    LPARAM image = 0;
    WPARAM font = 0;
};

StateTable<ButtonState>& Buttons() {
    static StateTable<ButtonState>& table = TableOf<ButtonState>("controls.Button");
    return table;
}

DWORD TypeOf(HWND window) {
    return StyleOf(window) & BS_TYPEMASK;
}

bool IsRadio(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The siblings of a control's group: from the nearest WS_GROUP at or before it up to the next.
std::vector<HWND> GroupOf(HWND window) {
    HWND first = window;
    // Stops at the first sibling when no control before it has WS_GROUP. For siblings A
    // (WS_GROUP), B, C, D (WS_GROUP), the group of C is A, B, C.
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (StyleOf(sibling) & WS_GROUP))
            break;
        group.push_back(sibling);
    }
    return group;
}

// What a click does to the state, before the parent hears of it.
void ApplyClick(HWND window, ButtonState& state) {
    switch (TypeOf(window)) {
        case BS_AUTOCHECKBOX:
            state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
            state.check = (state.check + 1) % 3;
            break;
        case BS_AUTORADIOBUTTON:
            for (HWND sibling : GroupOf(window)) {
                // Only automatic radio buttons are cleared; other controls in the group keep their
                // state. The message lets each sibling change its own state, and BM_SETCHECK
                // notifies nobody.
                if (sibling != window && IsClass(sibling, WC_BUTTONA) &&
                    TypeOf(sibling) == BS_AUTORADIOBUTTON)
                    SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
            }
            state.check = BST_CHECKED;
            break;
        // Push buttons and the non-automatic check boxes and radio buttons keep their check value;
        // the parent may set it with BM_SETCHECK when it gets BN_CLICKED.
        default:
            break;
    }
}

void Click(HWND window) {
    ButtonState* state = Buttons().Find(window);
    if (state == nullptr || !IsWindowEnabled(window))
        return;
    if (TypeOf(window) == BS_GROUPBOX)
        return;
    SetFocus(window);
    ApplyClick(window, *state);
    // Sent last, so a parent that reads BM_GETCHECK in its handler gets the new value, and the
    // state is not used after a handler that may destroy the window.
    NotifyParentCommand(window, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* state = Buttons().Follow(window, message);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case BM_GETCHECK:
            return state->check;
        case BM_SETCHECK: {
            const DWORD type = TypeOf(window);
            const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
            int check = static_cast<int>(wParam);
            // A two-state button cannot show the indeterminate value, so it becomes checked.
            if (check == BST_INDETERMINATE && !threeState)
                check = BST_CHECKED;
            // Two bits are kept, so the check value cannot run into the pushed (4) and focus (8)
            // bits that BM_GETSTATE adds. A checked, pushed button with the focus reports 1 + 4 +
            // 8 = 13.
            state->check = check & 3;
            return 0;
        }
        case BM_GETSTATE:
            return state->check | (state->pushed ? BST_PUSHED : 0) |
                   (GetFocus() == window ? BST_FOCUS : 0);
        case BM_SETSTATE:
            state->pushed = wParam != 0;
            return 0;
        case BM_SETSTYLE: {
            // Only the low 16 bits, which hold the button's own styles, are replaced. The high
            // half with WS_GROUP and the other window styles stays, so the button remains in its
            // group.
            const DWORD style = (StyleOf(window) & ~0xFFFFu) | static_cast<DWORD>(wParam & 0xFFFF);
            SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(style));
            return 0;
        }
        case BM_CLICK:
            Click(window);
            return 0;
        case BM_SETIMAGE:
            // The previous image goes back to the caller; the button only stores the value and
            // does not free it.
            return std::exchange(state->image, lParam);
        case BM_GETIMAGE:
            return state->image;
        default:
            return CommonControlMessage(window, state->font, message, wParam, lParam);
    }
}

void DescribeButton(HWND window, ControlView& view) {
    const DWORD type = TypeOf(window);
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            view.kind = "check";
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            view.kind = "radio";
            break;
        case BS_GROUPBOX:
            view.kind = "group";
            break;
        case BS_DEFPUSHBUTTON:
            view.kind = "default";
            break;
        // Any type not named above is reported as a plain push button.
        default:
            view.kind = "push";
            break;
    }
    view.check = static_cast<int>(SendMessageA(window, BM_GETCHECK, 0, 0));
}

std::string ClickButton(HWND window) {
    if (TypeOf(window) == BS_GROUPBOX)
        return "a group box cannot be clicked";
    // Click itself ignores a disabled window, so the empty result means only that the click was
    // passed on.
    Click(window);
    return {};
}

bool IsRadioButton(HWND window) {
    // The class is checked first, because the same style bits mean something else in other window
    // classes.
    return IsClass(window, WC_BUTTONA) && IsRadio(TypeOf(window));
}

}  // namespace controls
