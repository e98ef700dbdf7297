// The up-down class: a position in a range, shown in a buddy window when UDS_SETBUDDYINT asks
// for it. A person's press asks the parent first (UDN_DELTAPOS), then moves the position and
// tells the parent with WM_VSCROLL (WM_HSCROLL for UDS_HORZ); UDM_SETPOS tells nobody.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// The scroll code a finished press reports.
constexpr WORD kThumbPosition = 4;

// One control's range, position and buddy. lower may be greater than upper, as the defaults are,
// so code that needs the smaller end has to sort the two, and the way from lower to upper is what
// counts as up.
struct UpDownState {
    int lower = 100;  // Windows' default range runs from 100 down to 0
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
};

StateTable<UpDownState>& UpDowns() {
    static StateTable<UpDownState>& table = TableOf<UpDownState>("controls.UpDown");
    return table;
}

// Sorts the ends first because std::clamp requires low <= high: with lower 100 and upper 0, 120
// becomes 100.
int Clamp(const UpDownState& state, int position) {
    return std::clamp(position, std::min(state.lower, state.upper),
                      std::max(state.lower, state.upper));
}

// Widening to long long before std::abs keeps the smallest int from overflowing. The sign is added
// last so that the grouping counts digits alone.
std::string Digits(int value, bool thousands) {
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (thousands) {
        // Works from the right so that earlier positions stay valid: 1234567 gets a comma at 4,
        // then at 1, giving 1,234,567. Three digits or fewer start at 0 or below and get none.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
    }
    return value < 0 ? "-" + digits : digits;
}

void ShowInBuddy(HWND window, const UpDownState& state) {
    if (state.buddy == nullptr || !(StyleOf(window) & UDS_SETBUDDYINT))
        return;
    const std::string text = Digits(state.position, !(StyleOf(window) & UDS_NOTHOUSANDS));
    SetWindowTextA(state.buddy, text.c_str());
}

// The position the buddy shows, when it shows a number in the range.
bool ReadBuddy(HWND window, UpDownState& state) {
    // Without a buddy to read, the stored position stands and counts as a good reading.
    if (state.buddy == nullptr || !(StyleOf(window) & UDS_SETBUDDYINT))
        return true;
    std::string text = TextOf(state.buddy);
    // Drops the separators that ShowInBuddy may have written, so "1,234" reads as 1234.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Rejects empty text, trailing characters and numbers outside the range; the comparison with
    // the uncast value also catches one that changed when narrowed to int. The stored position is
    // kept on failure.
    if (text.empty() || end == nullptr || *end != '\0' ||
        value != Clamp(state, static_cast<int>(value)))
        return false;
    state.position = static_cast<int>(value);
    return true;
}

}  // namespace

LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        UpDowns().Make(window);
    UpDownState* state = UpDowns().Find(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            // With UDS_AUTOBUDDY the buddy is the sibling just before this window in the Z order,
            // so it has to exist by the time the control is created.
            if (StyleOf(window) & UDS_AUTOBUDDY)
                state->buddy = GetWindow(window, GW_HWNDPREV);
            return 0;
        case WM_NCDESTROY:
            UpDowns().Drop(window);
            return DefWindowProcA(window, message, wParam, lParam);
        case UDM_SETRANGE:
            // The ends are packed as signed 16-bit halves, upper in the low word, so 0xFFFF means
            // -1. The position is not adjusted here; the next UDM_SETPOS clamps it.
            state->upper = static_cast<SHORT>(LOWORD(lParam));
            state->lower = static_cast<SHORT>(HIWORD(lParam));
            return 0;
        case UDM_GETRANGE:
            return static_cast<LRESULT>(
                MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower)));
        case UDM_SETRANGE32:
            state->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
            state->upper = static_cast<int>(lParam);
            return 0;
        case UDM_GETRANGE32:
            // Either pointer may be null when the caller wants just one end.
            if (wParam != 0)
                *reinterpret_cast<int*>(wParam) = state->lower;
            if (lParam != 0)
                *reinterpret_cast<int*>(lParam) = state->upper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            const int wanted = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam))
                                                     : static_cast<int>(lParam);
            // The clamped value is what gets stored and shown; the result is the position before
            // the call.
            const int previous = std::exchange(state->position, Clamp(*state, wanted));
            ShowInBuddy(window, *state);
            return previous;
        }
        case UDM_GETPOS: {
            // Reads the buddy first so that a number typed there becomes the position. The high
            // word is 1 when the text was unusable, and the low word then holds the last good
            // position.
            const bool read = ReadBuddy(window, *state);
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->position), read ? 0 : 1));
        }
        case UDM_GETPOS32: {
            const bool read = ReadBuddy(window, *state);
            if (lParam != 0)
                *reinterpret_cast<BOOL*>(lParam) = read ? FALSE : TRUE;
            return state->position;
        }
        case UDM_SETBUDDY: {
            // A new buddy shows the current position at once; the old one keeps its text.
            HWND previous = std::exchange(state->buddy, reinterpret_cast<HWND>(wParam));
            ShowInBuddy(window, *state);
            return reinterpret_cast<LRESULT>(previous);
        }
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(state->buddy);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void DescribeUpDown(HWND window, ControlView& view) {
    view.kind = "spin";
    if (UpDownState* state = UpDowns().Find(window))
        view.text = std::to_string(state->position);
}

// Positive presses go towards upper and negative ones towards lower. Zero presses succeed without
// asking the parent.
std::string SpinUpDown(HWND window, int presses) {
    UpDownState* state = UpDowns().Find(window);
    if (state == nullptr)
        return "not an up-down control";
    // With the default range of 100 down to 0, a press up subtracts 1.
    const int step = state->upper >= state->lower ? 1 : -1;
    for (int press = 0; press < std::abs(presses); ++press) {
        // Handlers run by the previous press may have destroyed the control, so the entry is
        // looked up afresh.
        state = UpDowns().Find(window);
        if (state == nullptr)
            return "the up-down control was destroyed";
        ReadBuddy(window, *state);
        NMUPDOWN note = {};
        note.iPos = state->position;
        note.iDelta = presses > 0 ? step : -step;
        // A nonzero answer cancels this press alone; the parent is asked again for the next.
        if (NotifyParent(window, UDN_DELTAPOS, &note.hdr) != 0)
            continue;
        state = UpDowns().Find(window);
        if (state == nullptr)
            return "the up-down control was destroyed";
        // Uses the values in the note after the parent has seen it, so a handler that sets iDelta
        // to 5 moves the position by 5.
        int next = note.iPos + note.iDelta;
        // Leaving the range wraps to the opposite end with UDS_WRAP and stops at the near end
        // without it. For lower 0 and upper 10, a press up at 10 gives 11, which wraps to 0 or
        // stays 10.
        if (next != Clamp(*state, next))
            next = (StyleOf(window) & UDS_WRAP)
                       ? (note.iDelta * step > 0 ? state->lower : state->upper)
                       : Clamp(*state, next);
        state->position = next;
        ShowInBuddy(window, *state);
        const UINT scroll = (StyleOf(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        SendMessageA(GetParent(window), scroll, MAKEWPARAM(kThumbPosition, static_cast<WORD>(next)),
                     reinterpret_cast<LPARAM>(window));
    }
    return {};
}

}  // namespace controls
