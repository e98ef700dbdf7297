// A window class for tests of the windowing layer: every message its windows receive is logged,
// a test may answer chosen messages itself, and everything else goes to DefWindowProc.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

// One message exactly as Proc received it, recorded before a handler or DefWindowProc acts on it.
// Where lParam is a pointer, as in WM_NCCREATE, its target may be gone by the time a test reads
// the log.
struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestWindows {
public:
    // Answers a message instead of DefWindowProc when it returns a value.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static constexpr const char* kClassName = "AnnovexTestWindow";

    // Current() is set before a test can create a window, because creation already sends messages
    // to Proc. One fixture serves at a time: a second one would take over the messages of the
    // first.
    TestWindows() {
        Current() = this;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Proc;
        // Two pointer-sized slots per window, at offsets 0 and sizeof(LONG_PTR).
        windowClass.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
        windowClass.lpszClassName = kClassName;
        RegisterClassA(&windowClass);  // fails harmlessly when a former fixture registered it
    }
    // Runs backwards through creation order, so children go before their parents. IsWindow skips
    // windows the test has already destroyed. Current() is cleared last, so the handler still sees
    // the destruction messages and whatever it captured must still be alive here.
    ~TestWindows() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            if (IsWindow(*it))
                DestroyWindow(*it);
        }
        Current() = nullptr;
    }
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    HWND TopLevel(int x = 0, int y = 0, int width = 200, int height = 100,
                  DWORD style = WS_OVERLAPPED, HWND owner = nullptr) {
        return Keep(CreateWindowExA(0, kClassName, "top", style, x, y, width, height, owner,
                                    nullptr, nullptr, nullptr));
    }
    HWND Child(HWND parent, int id, int x = 0, int y = 0, int width = 50, int height = 20,
               DWORD style = WS_CHILD | WS_VISIBLE) {
        // For a WS_CHILD window the menu argument carries the child id. A style without WS_CHILD
        // would have it taken as a menu handle.
        return Keep(CreateWindowExA(0, kClassName, "", style, x, y, width, height, parent,
                                    reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr,
                                    nullptr));
    }

    void OnMessage(Handler handler) { handler_ = std::move(handler); }
    std::vector<LoggedMessage>& Log() { return log_; }
    // The messages logged, only those with one of these ids, in order.
    std::vector<UINT> Ids(std::initializer_list<UINT> wanted, HWND window = nullptr) const {
        std::vector<UINT> ids;
        for (const LoggedMessage& m : log_) {
            const bool listed = std::find(wanted.begin(), wanted.end(), m.message) != wanted.end();
            if (listed && (window == nullptr || m.window == window))
                ids.push_back(m.message);
        }
        return ids;
    }

private:
    static TestWindows*& Current() {
        static TestWindows* current = nullptr;
        return current;
    }
    // A null handle is returned but not kept, so a test can check for a failed creation.
    HWND Keep(HWND window) {
        if (window != nullptr)
            made_.push_back(window);
        return window;
    }
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        TestWindows* self = Current();
        if (self != nullptr) {
            // Logged before the handler runs, so messages sent from inside the handler come after
            // the one that caused them.
            self->log_.push_back(LoggedMessage{window, message, wParam, lParam});
            if (self->handler_) {
                // The test is for a value being present: an answer of 0 still counts and keeps
                // DefWindowProc out.
                if (std::optional<LRESULT> answer = self->handler_(window, message, wParam, lParam))
                    return *answer;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::vector<HWND> made_;
    std::vector<LoggedMessage> log_;
    Handler handler_;
};
