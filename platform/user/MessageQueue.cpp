// Sending, posting, retrieving and the default window procedure. Sending is a direct call that
// holds the window's record for its duration, so a procedure may destroy its own window.
#include "platform/user/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/gdi/Drawing.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Cursor.h"
#include "platform/user/KeyState.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

using user_internal::Find;
using user_internal::Peek;
using user_internal::Table;
using user_internal::Window;

namespace {

// Milliseconds since this function was first called, not since the system started, so times mean
// something only relative to each other. The steady clock keeps them from jumping when the wall
// clock is set. The cast to 32 bits wraps after about 49.7 days; compare two times by unsigned
// subtraction.
DWORD Now() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// Keeps the delivering stack right however the procedure returns.
class DeliveryScope {
public:
    // Sends nest when a procedure sends again, so the handles form a stack with the innermost
    // delivery last; the destructor also pops when a procedure throws.
    explicit DeliveryScope(HWND handle) { Table().delivering.push_back(handle); }
    ~DeliveryScope() { Table().delivering.pop_back(); }
    // A copy would pop twice for one push.
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

// The size counts characters of the target's width, terminator included, and the answer leaves the
// terminator out: "Hello" into a size of 4 stores "Hel" plus the zero and returns 3.
template <typename Char>
LRESULT CopyText(const std::basic_string<Char>& text, WPARAM size, LPARAM buffer) {
    auto* target = reinterpret_cast<Char*>(buffer);
    // The zero test has to come before size - 1, which would wrap to a huge unsigned count.
    if (target == nullptr || size == 0)
        return 0;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), count, target);
    target[count] = 0;
    return static_cast<LRESULT>(count);
}

// A text message whose sender and procedure differ in width: converted both ways.
LRESULT DeliverConvertedText(Window& window, UINT message, WPARAM wParam, LPARAM lParam,
                             bool unicodeSender) {
    const WNDPROC proc = window.proc;
    const HWND handle = window.handle;
    if (message == WM_SETTEXT) {
        if (unicodeSender) {
            const auto* wide = reinterpret_cast<LPCWSTR>(lParam);
            // The converted string lives only until the procedure returns, so the procedure has to
            // copy the text rather than keep the pointer.
            const std::string narrow =
                user_internal::Narrow(wide != nullptr ? std::u16string(wide) : std::u16string());
            // A null text is passed on as null, not as a pointer to an empty string, so the
            // procedure sees what the sender gave.
            return proc(handle, message, wParam,
                        lParam == 0 ? 0 : reinterpret_cast<LPARAM>(narrow.c_str()));
        }
        const std::u16string wide = user_internal::Widen(reinterpret_cast<LPCSTR>(lParam));
        return proc(handle, message, wParam,
                    lParam == 0 ? 0 : reinterpret_cast<LPARAM>(wide.c_str()));
    }
    // WM_GETTEXT: fetch in the procedure's width, then hand over in the sender's.
    if (lParam == 0 || wParam == 0)
        return 0;
    // The sender's limit is reused as the size of a temporary buffer in the procedure's width. The
    // procedure's own answer is dropped, because the length must be counted again after
    // conversion; CopyText does that and truncates to the sender's limit.
    if (unicodeSender) {
        std::vector<char> narrow(wParam, '\0');
        proc(handle, message, wParam, reinterpret_cast<LPARAM>(narrow.data()));
        // Terminates the text even if the procedure filled the whole buffer; the conversion reads
        // up to the first zero. A procedure that writes nothing leaves the zeros from
        // construction, which read as empty text.
        narrow.back() = '\0';
        return CopyText(user_internal::Widen(narrow.data()), wParam, lParam);
    }
    std::vector<WCHAR> wide(wParam, u'\0');
    proc(handle, message, wParam, reinterpret_cast<LPARAM>(wide.data()));
    wide.back() = u'\0';
    return CopyText(user_internal::Narrow(wide.data()), wParam, lParam);
}

// Both filters must accept the message. The id range includes both ends, and 0 to 0 stands for
// every id.
bool Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        if (message.hwnd != nullptr)
            return false;
    } else if (filter != nullptr && message.hwnd != filter && !IsChild(filter, message.hwnd)) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message.message >= filterMin && message.message <= filterMax;
}

// PeekQueue calls this only for posted messages it removes, so key state follows what the thread
// has retrieved, not what has been posted. It runs while queueLock is held; since std::mutex is
// not recursive, nothing reached from here may take that lock.
void NoteRetrieved(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            SetKeyDown(static_cast<int>(message.wParam), true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            SetKeyDown(static_cast<int>(message.wParam), false);
            break;
        default:
            break;
    }
}

// A visible window of this thread, inside the filter, that waits for its WM_PAINT.
HWND WindowToPaint(HWND filter) {
    // A window is painted only by the thread it belongs to. If several wait, the first in the
    // table's iteration order wins.
    const auto thread = std::this_thread::get_id();
    for (const auto& entry : Table().windows) {
        const Window& window = *entry.second;
        // Hidden windows keep their update region until they are shown.
        if (!window.updatePending || window.thread != thread || window.destroying ||
            !IsWindowVisible(window.handle))
            continue;
        if (filter == nullptr || filter == window.handle || IsChild(filter, window.handle))
            return window.handle;
    }
    return nullptr;
}

// Tries the three sources in turn: posted messages, the quit flag, then windows to paint. The
// answer is FALSE only when none of them passes the filters.
BOOL PeekQueue(MSG* message, HWND filter, UINT filterMin, UINT filterMax, UINT remove) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& table = Table();
    {
        // The lock covers the posted messages and the quit flag only; the block ends before the
        // search for a window to paint.
        std::lock_guard<std::mutex> lock(table.queueLock);
        // Indexing creates an empty queue the first time a thread asks, so no thread has to
        // register.
        user_internal::ThreadQueue& queue = table.queues[std::this_thread::get_id()];
        const auto found = std::find_if(
            queue.posted.begin(), queue.posted.end(),
            [&](const MSG& candidate) { return Matches(candidate, filter, filterMin, filterMax); });
        if (found != queue.posted.end()) {
            *message = *found;
            // Without PM_REMOVE the message stays where it is, and neither the last-message record
            // nor the key state changes; the next peek with the same filter can find it again.
            if ((remove & PM_REMOVE) != 0) {
                queue.posted.erase(found);
                queue.last = *message;
                NoteRetrieved(*message);
            }
            return TRUE;
        }
        // PostQuitMessage sets a flag instead of queuing a message, so its WM_QUIT comes after
        // every matching posted message. Only the id range can hold it back: WM_KEYFIRST to
        // WM_KEYLAST leaves it pending, while a window filter does not.
        const bool wantsQuit =
            (filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax);
        if (queue.quitPending && wantsQuit) {
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode),
                           0,       Now(),   table.cursorPosition};
            if ((remove & PM_REMOVE) != 0)
                queue.quitPending = false;
            return TRUE;
        }
    }
    const bool wantsPaint =
        (filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax);
    // WM_PAINT belongs to a window, so the filter for messages without one can never accept it.
    if (wantsPaint && filter != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        if (const HWND paint = WindowToPaint(filter)) {
            // WM_PAINT stays until the window is validated, as on Windows.
            *message = MSG{paint, WM_PAINT, 0, 0, Now(), table.cursorPosition};
            return TRUE;
        }
    }
    return FALSE;
}

// The answer has three values despite its type. A loop that tests only for nonzero keeps running
// on -1, which is returned for a null message pointer or an unknown window filter.
BOOL GetFromQueue(MSG* message, HWND filter, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The -1 filter is a marker rather than a handle, so it must skip the window lookup.
    if (filter != nullptr && filter != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) &&
        Find(filter) == nullptr)
        return -1;
    // This also happens when messages are waiting but none passes the filters: asking for key
    // messages while only a WM_PAINT is due ends with WM_QUIT and code 0. The pending quit flag is
    // left as it was.
    if (!PeekQueue(message, filter, filterMin, filterMax, PM_REMOVE)) {
        // Nothing can arrive later on a headless thread: answer as the end of the loop.
        *message = MSG{nullptr, WM_QUIT, 0, 0, Now(), Table().cursorPosition};
        return FALSE;
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

// Parameters are stored as they are, so anything an lParam points to must stay valid until the
// message is dispatched. Time and cursor point are taken now, not at retrieval.
BOOL PostToQueue(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& table = Table();
    std::thread::id thread = std::this_thread::get_id();
    if (handle != nullptr) {
        const auto window = Find(handle);
        if (window == nullptr)
            return FALSE;
        // The message goes to the thread that owns the window, whichever thread posts it.
        thread = window->thread;
    }
    std::lock_guard<std::mutex> lock(table.queueLock);
    table.queues[thread].posted.push_back(
        MSG{handle, message, wParam, lParam, Now(), table.cursorPosition});
    return TRUE;
}

// Returns 0 for a key that yields no character, and TranslateMessage then posts nothing. Letter
// and digit key codes equal the ASCII codes of 'A' to 'Z' and '0' to '9', which the arithmetic
// below relies on.
WPARAM CharacterOf(int virtualKey) {
    // A negative state means the key is down, because the top bit is set; the lowest bit, tested
    // for Caps Lock, is its toggle.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool capital = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Ctrl with a letter gives the control codes 1 to 26: 'C' is 67 - 65 + 1 = 3.
        if (control)
            return static_cast<WPARAM>(virtualKey - 'A' + 1);
        // Shift and Caps Lock cancel each other: exactly one of them gives upper case, both or
        // neither give lower case.
        return static_cast<WPARAM>(shift != capital ? virtualKey : virtualKey - 'A' + 'a');
    }
    // A digit with Shift or Ctrl held falls through to the switch and yields 0, so no character is
    // posted for it.
    if (virtualKey >= '0' && virtualKey <= '9' && !shift && !control)
        return static_cast<WPARAM>(virtualKey);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return static_cast<WPARAM>('0' + (virtualKey - VK_NUMPAD0));
    switch (virtualKey) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
    }
}

// The window keeps its text in UTF-16 whatever the procedure's width; the narrow form converts on
// the way in and out, the wide form copies directly.
template <typename Char>
LRESULT DefaultText(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

template <>
LRESULT DefaultText<char>(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        window.text = user_internal::Widen(reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    }
    if (message == WM_GETTEXT)
        return CopyText(user_internal::Narrow(window.text), wParam, lParam);
    // Measured after conversion, so the length is in the units that the narrow WM_GETTEXT copies.
    return static_cast<LRESULT>(user_internal::Narrow(window.text).size());
}

template <>
LRESULT DefaultText<WCHAR>(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        // Building a string from a null pointer is undefined, so null is turned into empty text
        // first.
        window.text = text != nullptr ? std::u16string(text) : std::u16string();
        return TRUE;
    }
    if (message == WM_GETTEXT)
        return CopyText(window.text, wParam, lParam);
    return static_cast<LRESULT>(window.text.size());
}

template <typename Char>
LRESULT DefaultProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // The shared pointer keeps the record alive to the end of this call, even when WM_CLOSE
    // destroys the window below.
    const auto window = Find(handle);
    if (window == nullptr)
        return 0;
    // Passed as the sender's width when a message goes on to the parent.
    constexpr bool unicode = sizeof(Char) == sizeof(WCHAR);
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return DefaultText<Char>(*window, message, wParam, lParam);
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_PAINT: {
            // Nothing is drawn, but the pair validates the window; otherwise PeekQueue would offer
            // the same WM_PAINT again and again.
            PAINTSTRUCT paint{};
            BeginPaint(handle, &paint);
            EndPaint(handle, &paint);
            return 0;
        }
        case WM_ERASEBKGND: {
            // The class brush fills the client area; a window class without one erases nothing.
            const HBRUSH brush = window->windowClass->background;
            RECT client{0, 0, window->width(), window->height()};
            // wParam carries the device context to fill; an answer of 0 tells the sender that the
            // background was not erased.
            if (brush == nullptr || wParam == 0)
                return 0;
            return FillRect(reinterpret_cast<HDC>(wParam), &client, brush) != 0 ? 1 : 0;
        }
        // A parent that also uses this default asks its own parent first, so the outermost window
        // gets the first chance and a nonzero answer stops the rest.
        case WM_SETCURSOR:
            if (window->parent != nullptr &&
                user_internal::Deliver(window->parent, message, wParam, lParam, unicode) != 0)
                return TRUE;
            // The low word of lParam is the hit-test code, compared as a signed 16-bit value.
            if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT &&
                window->windowClass->cursor != nullptr) {
                SetCursor(window->windowClass->cursor);
                return TRUE;
            }
            return FALSE;
        // Climbs one parent at a time until a procedure handles the message or a window without a
        // parent answers 0; that answer travels back down.
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            if (window->parent != nullptr)
                return user_internal::Deliver(window->parent, message, wParam, lParam, unicode);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

namespace user_internal {

// The common path for sends, dispatches and messages the default procedure hands to a parent. The
// procedure runs on the calling thread, and queueLock is not held here, so it may send or post in
// turn.
LRESULT Deliver(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool unicodeSender) {
    const std::shared_ptr<Window> window = Find(handle);
    if (window == nullptr || window->proc == nullptr)
        return 0;
    DeliveryScope scope(handle);
    if ((message == WM_SETTEXT || message == WM_GETTEXT) && unicodeSender != window->unicode)
        return DeliverConvertedText(*window, message, wParam, lParam, unicodeSender);
    return window->proc(handle, message, wParam, lParam);
}

// Looks through the queues of all threads, not just the owner's. Messages for other windows keep
// their order, and quit flags are untouched.
void DropPostedMessages(HWND handle) {
    auto& table = Table();
    std::lock_guard<std::mutex> lock(table.queueLock);
    for (auto& entry : table.queues) {
        auto& posted = entry.second.posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(),
                                    [handle](const MSG& m) { return m.hwnd == handle; }),
                     posted.end());
    }
}

}  // namespace user_internal

// The A and W forms differ only in the last argument, the sender's width, which decides whether
// text is converted.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return user_internal::Deliver(window, message, wParam, lParam, false);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return user_internal::Deliver(window, message, wParam, lParam, true);
}

// Both widths queue the same record, as posted parameters are not converted.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostToQueue(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostToQueue(window, message, wParam, lParam);
}

// A second call before the quit is retrieved replaces the exit code; it does not produce a second
// WM_QUIT.
void PostQuitMessage(int exitCode) {
    auto& table = Table();
    std::lock_guard<std::mutex> lock(table.queueLock);
    user_internal::ThreadQueue& queue = table.queues[std::this_thread::get_id()];
    queue.quitPending = true;
    queue.quitCode = exitCode;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    return PeekQueue(message, window, filterMin, filterMax, remove);
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    return PeekQueue(message, window, filterMin, filterMax, remove);
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    return GetFromQueue(message, window, filterMin, filterMax);
}

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    return GetFromQueue(message, window, filterMin, filterMax);
}

// TRUE means that this was a key message, not that a character was posted. Call it after
// retrieving the message and before retrieving the next, since the character depends on the
// current key state.
BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr)
        return FALSE;
    switch (message->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const WPARAM character = CharacterOf(static_cast<int>(message->wParam));
            // The character joins the end of the queue, behind whatever is already posted there.
            if (character != 0)
                PostToQueue(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                            character, message->lParam);
            return TRUE;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return TRUE;
        default:
            return FALSE;
    }
}

// Messages without a window, including the WM_QUIT that retrieval builds, have no procedure to
// call and answer 0.
LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr)
        return 0;
    return user_internal::Deliver(message->hwnd, message->message, message->wParam, message->lParam,
                                  false);
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr)
        return 0;
    return user_internal::Deliver(message->hwnd, message->message, message->wParam, message->lParam,
                                  true);
}

// Reads the record PeekQueue saves when it removes a posted message; peeks without removal leave
// it alone. Each coordinate keeps its low 16 bits, so unpack them as signed values.
DWORD GetMessagePos() {
    auto& table = Table();
    std::lock_guard<std::mutex> lock(table.queueLock);
    const MSG& last = table.queues[std::this_thread::get_id()].last;
    return MAKELONG(static_cast<WORD>(last.pt.x), static_cast<WORD>(last.pt.y));
}

LONG GetMessageTime() {
    auto& table = Table();
    std::lock_guard<std::mutex> lock(table.queueLock);
    return static_cast<LONG>(table.queues[std::this_thread::get_id()].last.time);
}

// The chosen width sets how text parameters are read and written, so a procedure should call the
// form it was registered with.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc<char>(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc<WCHAR>(window, message, wParam, lParam);
}

// Calls the procedure directly: no window lookup, no text conversion and no entry on the
// delivering stack. The given procedure must therefore expect parameters in the caller's width.
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc == nullptr ? 0 : proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc == nullptr ? 0 : proc(window, message, wParam, lParam);
}
