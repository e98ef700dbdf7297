// The edit class: single- and multi-line text with a selection, a text limit, the modified flag
// and read-only state, pasting from the clipboard. Text set by a person, by EM_REPLACESEL or by a
// paste notifies the parent (EN_UPDATE, then EN_CHANGE); WM_SETTEXT notifies only single-line
// edits, as on Windows.
#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

// The most a person may type before EM_LIMITTEXT, and what a limit of 0 stands for.
constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

// Selection positions are byte offsets into the window's text, with start never above end; equal
// values mean a caret and no selection. The text itself is not kept here but read back through
// TextOf, and read-only is held as a style bit.
struct EditState {
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    WPARAM font = 0;
};

StateTable<EditState>& Edits() {
    static StateTable<EditState>& table = TableOf<EditState>("controls.Edit");
    return table;
}

// Stores the text without the notifications of our own WM_SETTEXT.
void StoreText(HWND window, const std::string& text) {
    // Calling the default procedure directly bypasses the WM_SETTEXT case of EditProc, which would
    // also put the caret back to 0 and clear the modified flag in the middle of an edit.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void NotifyChange(HWND window) {
    NotifyParentCommand(window, EN_UPDATE);
    NotifyParentCommand(window, EN_CHANGE);
}

// Applies the styles that change typed characters; false when ES_NUMBER refuses one.
bool ShapeTyped(DWORD style, std::string& text) {
    for (char& ch : text) {
        // The character functions are undefined for negative values, so bytes from 0x80 up must be
        // widened as unsigned.
        const auto byte = static_cast<unsigned char>(ch);
        if ((style & ES_NUMBER) && !std::isdigit(byte))
            return false;
        if (style & ES_UPPERCASE)
            ch = static_cast<char>(std::toupper(byte));
        else if (style & ES_LOWERCASE)
            ch = static_cast<char>(std::tolower(byte));
    }
    return true;
}

// Replaces the selection as typing or pasting does: cut to the limit, caret after the insertion.
void ReplaceSelection(HWND window, EditState& state, std::string inserted) {
    std::string text = TextOf(window);
    const std::size_t start = std::min(state.selectionStart, text.size());
    const std::size_t end = std::min(std::max(state.selectionEnd, start), text.size());
    const std::size_t kept = text.size() - (end - start);
    // The limit can be below what is kept, because EM_LIMITTEXT does not trim existing text; a
    // plain unsigned subtraction would then wrap to a huge room. Example: limit 5, text "abcd",
    // selection 1 to 3: kept is 2 and room is 3, so inserting "WXYZ" stores "aWXYd", leaves the
    // caret at 4 and ends with EN_MAXTEXT.
    const std::size_t room = state.limit > kept ? state.limit - kept : 0;
    bool cut = false;
    if (inserted.size() > room) {
        inserted.resize(room);
        cut = true;
    }
    text.replace(start, end - start, inserted);
    StoreText(window, text);
    state.selectionStart = state.selectionEnd = start + inserted.size();
    state.modified = true;
    // Text, caret and modified flag are all updated before the parent is told, so a handler that
    // queries the edit sees the finished change.
    NotifyChange(window);
    if (cut)
        NotifyParentCommand(window, EN_MAXTEXT);
}

std::string ClipboardText(HWND window) {
    std::string text;
    if (!OpenClipboard(window))
        return text;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data != nullptr) {
        if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
            // The text is copied while the memory is locked, since the pointer must not be used
            // after GlobalUnlock. Any failure on the way yields an empty string, which WM_PASTE
            // treats as nothing to paste.
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A single-line edit keeps only the first line of what is pasted, as Windows does.
std::string FitToLines(DWORD style, std::string text) {
    // "ab\r\ncd" becomes "ab"; text that starts with a line break becomes empty.
    if (!(style & ES_MULTILINE)) {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        if (lineEnd != std::string::npos)
            text.resize(lineEnd);
    }
    return text;
}

std::size_t ClampedPosition(LPARAM position, std::size_t length) {
    // A negative position means the end of the text, so EM_SETSEL with 0 and -1 selects
    // everything. With length 5, both -1 and 9 give 5.
    if (position < 0)
        return length;
    return std::min(static_cast<std::size_t>(position), length);
}

}  // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* state = Edits().Follow(window, message);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    const DWORD style = StyleOf(window);
    switch (message) {
        case WM_SETTEXT: {
            const LRESULT stored = DefWindowProcA(window, message, wParam, lParam);
            state->selectionStart = state->selectionEnd = 0;
            state->modified = false;
            if (!(style & ES_MULTILINE))
                NotifyChange(window);
            return stored;
        }
        case EM_GETSEL: {
            if (wParam != 0)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->selectionStart);
            if (lParam != 0)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->selectionEnd);
            // The packed answer has 16 bits for each position, so larger ones are capped at
            // 0xFFFF; the pointers above receive them uncapped.
            return static_cast<LRESULT>(
                MAKELONG(static_cast<WORD>(std::min<std::size_t>(state->selectionStart, 0xFFFF)),
                         static_cast<WORD>(std::min<std::size_t>(state->selectionEnd, 0xFFFF))));
        }
        case EM_SETSEL: {
            const std::size_t length = TextOf(window).size();
            const auto start = static_cast<LPARAM>(static_cast<INT_PTR>(wParam));
            if (start == -1) {
                state->selectionStart = state->selectionEnd;  // deselect, caret stays
                return 0;
            }
            std::size_t first = ClampedPosition(start, length);
            std::size_t last = ClampedPosition(lParam, length);
            // Ends given in reverse are put in order, so 4 and 1 select 1 to 4; ReplaceSelection
            // relies on start not exceeding end.
            if (first > last)
                std::swap(first, last);
            state->selectionStart = first;
            state->selectionEnd = last;
            return 0;
        }
        case EM_REPLACESEL:
            // Read-only is not tested here, unlike for WM_PASTE, WM_CLEAR and WM_CHAR: the style
            // stops the person, not the program.
            if (lParam != 0)
                ReplaceSelection(window, *state, reinterpret_cast<const char*>(lParam));
            return 0;
        case WM_PASTE:
            if (!(style & ES_READONLY)) {
                const std::string pasted = FitToLines(style, ClipboardText(window));
                // Replacing with an empty string would delete the selection, so an empty paste
                // must stop here.
                if (!pasted.empty())
                    ReplaceSelection(window, *state, pasted);
            }
            return 0;
        case WM_CLEAR:
            if (!(style & ES_READONLY) && state->selectionStart != state->selectionEnd)
                ReplaceSelection(window, *state, std::string());
            return 0;
        case WM_CHAR: {
            if (style & ES_READONLY)
                return 0;
            const char typed = static_cast<char>(wParam);
            if (typed == '\b') {
                // With no selection, backspace widens it one character to the left and then
                // deletes it: "abc" with the caret at 3 selects 2 to 3 and leaves "ab" with the
                // caret at 2.
                if (state->selectionStart == state->selectionEnd && state->selectionStart > 0)
                    --state->selectionStart;
                ReplaceSelection(window, *state, std::string());
            } else if (typed == '\r') {
                if ((style & ES_MULTILINE) && (style & ES_WANTRETURN))
                    ReplaceSelection(window, *state, "\r\n");
            } else if (static_cast<unsigned char>(typed) >= 0x20) {
                // Control characters other than backspace and return never get this far; they are
                // swallowed without a change.
                std::string text(1, typed);
                if (ShapeTyped(style, text))
                    ReplaceSelection(window, *state, text);
            }
            return 0;
        }
        case EM_LIMITTEXT:
            // The new limit governs later insertions only; text already longer stays as it is.
            state->limit = wParam == 0 ? kLargestLimit : static_cast<std::size_t>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(state->limit);
        case EM_GETMODIFY:
            return state->modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            state->modified = wParam != 0;
            return 0;
        case EM_SETREADONLY: {
            const DWORD changed = wParam != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
            SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(changed));
            return TRUE;
        }
        case EM_GETLINECOUNT: {
            if (!(style & ES_MULTILINE))
                return 1;
            const std::string text = TextOf(window);
            // Line breaks are counted, not lines, so empty text has one line and "a\nb\n" has
            // three.
            return 1 + static_cast<LRESULT>(std::count(text.begin(), text.end(), '\n'));
        }
        case EM_CANUNDO:
        case EM_UNDO:
            // No undo history is kept, so there is never anything to take back.
            return FALSE;
        case EM_EMPTYUNDOBUFFER:
            return 0;
        case EM_SCROLLCARET:
            return TRUE;
        default:
            return CommonControlMessage(window, state->font, message, wParam, lParam,
                                        {EN_SETFOCUS, EN_KILLFOCUS});
    }
}

void DescribeEdit(HWND, ControlView& view) {
    view.kind = "edit";
}

// Types as a person would, replacing the whole text. Returns the reason for a refusal, or an empty
// string on success; every refusal comes before focus or text is touched. Text over the limit is
// cut and still counts as success.
std::string TypeIntoEdit(HWND window, const std::string& typed) {
    EditState* state = Edits().Find(window);
    if (state == nullptr)
        return "not an edit control";
    const DWORD style = StyleOf(window);
    if (style & ES_READONLY)
        return "the edit is read-only";
    std::string text = FitToLines(style, typed);
    if (!ShapeTyped(style, text))
        return "the edit accepts only digits";
    SetFocus(window);
    state->selectionStart = 0;
    // The selection is set after the focus change, so it covers the text as it stands once focus
    // handlers have run. With everything selected nothing is kept, and the full limit is available
    // to the typed text.
    state->selectionEnd = TextOf(window).size();
    ReplaceSelection(window, *state, text);
    return {};
}

}  // namespace controls
