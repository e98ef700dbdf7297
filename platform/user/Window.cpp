// Windows themselves: the handle table, creation and destruction, the tree, window data, ids
// and text. Handles are numbers from a counter that never repeats, so a stale handle stays
// invalid; a window's record lives while a call into its procedure still holds it.
#include "platform/user/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/HResult.h"
#include "platform/base/NameCompare.h"
#include "platform/codepage/CodePage.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/resources/Resources.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/WindowTable.h"

namespace user_internal {

State& Table() {
    // The local static keeps the pointer, so the lookup by slot name runs once per copy of this
    // code. The slot, not this static, makes the state common to the process.
    static State* state = static_cast<State*>(
        process_slots::Slot("user.windows", []() -> void* { return new State(); }));
    return *state;
}

// The shared pointer keeps the record alive for the caller even if the handle is destroyed
// meanwhile. The last error is left alone, which suits tree walks where a missing window is an
// ordinary end.
std::shared_ptr<Window> Peek(HWND handle) {
    if (handle == nullptr)
        return nullptr;
    const auto& windows = Table().windows;
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second;
}

// For handles that come from a caller: a null handle and a stale one both set the last error.
std::shared_ptr<Window> Find(HWND handle) {
    auto window = Peek(handle);
    if (window == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// Adds up positions along the parent chain: a child at (10,20) in a top-level window at (100,50)
// has its origin at (110,70) on the screen. Owners are not followed, because a top-level rectangle
// is already in screen coordinates.
POINT ClientOrigin(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    for (auto parent = Peek(window.parent); parent != nullptr; parent = Peek(parent->parent)) {
        origin.x += parent->rect.left;
        origin.y += parent->rect.top;
    }
    return origin;
}

std::u16string Widen(LPCSTR text) {
    if (text == nullptr || *text == '\0')
        return std::u16string();
    // A source length of -1 makes the count include the terminator: "abc" measures 4, is converted
    // into 4 units and is then cut to 3. If measuring fails with 0, the minimum of 1 keeps the
    // final resize from going below zero and the result is an empty string.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::u16string wide(static_cast<size_t>(std::max(length, 1)), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string Narrow(const std::u16string& text) {
    if (text.empty())
        return std::string();
    // Same two passes as Widen. Measuring first matters here because one character may need more
    // than one byte in the ANSI code page.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(length, 1)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

std::u16string Upper(std::u16string text) {
    for (char16_t& c : text)
        c = AsciiUpper(c);
    return text;
}

}  // namespace user_internal

using user_internal::Find;
using user_internal::Peek;
using user_internal::Table;
using user_internal::Window;

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

bool IsChildStyle(DWORD style) {
    return (style & WS_CHILD) != 0;
}

// Runs the creation messages; answers the handle, or null after the window is gone again.
template <typename CreateStruct>
HWND Create(const std::u16string& classKey, DWORD exStyle, const std::u16string& text, DWORD style,
            int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
            CreateStruct create, bool unicodeCaller) {
    // The class and parent checks come before a record is made, so a refused call leaves the
    // table, the class count and the handle counter untouched.
    auto windowClass = user_internal::FindClass(classKey);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = IsChildStyle(style);
    if (child && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    std::shared_ptr<Window> parentWindow;
    if (parent != nullptr) {
        parentWindow = Find(parent);
        if (parentWindow == nullptr)
            return nullptr;
        // A top-level window is owned by the parent's top-level ancestor, as on Windows.
        if (!child)
            parent = GetAncestor(parent, GA_ROOT);
    }

    // The marker in x decides for both coordinates, whatever y holds; the one in width does the
    // same for height.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    // A top-level window gets 800 by 600, a child 0 by 0.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kDefaultWidth;
        height = child ? 0 : kDefaultHeight;
    }
    // Keeps right and bottom from falling below left and top. CW_USEDEFAULT in height alone is
    // just a large negative number here, so it becomes 0.
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto& table = Table();
    auto window = std::make_shared<Window>();
    window->handle = reinterpret_cast<HWND>(table.nextHandle);
    table.nextHandle += 4;
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    window->unicode = windowClass->unicode;
    // WS_VISIBLE is held back so the window counts as hidden while its creation messages run;
    // ShowWindow at the end makes it visible. The procedure still sees the requested style in the
    // creation structure.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->instance = instance;
    window->text = text;
    window->rect = RECT{x, y, x + width, y + height};
    // The extra bytes start as zero, so a procedure can read a slot it has not yet set and find 0.
    window->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    window->thread = std::this_thread::get_id();
    // A window is listed in one place, its parent's children or the top-level list, and has a
    // parent or an owner accordingly. GetWindow takes siblings from these lists, and appending
    // keeps them in creation order.
    if (child) {
        window->parent = parent;
        window->id = reinterpret_cast<LONG_PTR>(menu);
        parentWindow->children.push_back(window->handle);
    } else {
        window->owner = parent;
        window->id = reinterpret_cast<LONG_PTR>(menu);
        table.topLevel.push_back(window->handle);
    }
    // Paired with the decrement in Unlink. The count must match the live windows, as it tells
    // whether the class is still in use.
    ++windowClass->windows;
    const HWND handle = window->handle;
    // Must come before the first message: the procedure may call back with this handle, and Find
    // would refuse it until it is in the table.
    table.windows.emplace(handle, window);

    // The structure carries the resolved values, so a procedure sees 800 and 600, not
    // CW_USEDEFAULT, and a top-level window sees its root owner. It is a local copy whose address
    // goes into lParam, so the procedure must not keep that pointer after the message.
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.dwExStyle = exStyle;
    const auto param = reinterpret_cast<LPARAM>(&create);
    // The two messages refuse creation differently: WM_NCCREATE with 0, WM_CREATE with -1. A
    // refused window goes through DestroyWindow, so it also receives WM_DESTROY and WM_NCDESTROY.
    if (user_internal::Deliver(handle, WM_NCCREATE, 0, param, unicodeCaller) == 0) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The procedure may have destroyed its own window during the message and still answered
    // success, so the handle is checked again after each creation message.
    if (!IsWindow(handle))
        return nullptr;
    if (user_internal::Deliver(handle, WM_CREATE, 0, param, unicodeCaller) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!IsWindow(handle))
        return nullptr;
    // Width goes in the low word and height in the high word: 800 by 600 is sent as 0x02580320. In
    // WM_MOVE a negative coordinate keeps its low 16 bits, so -10 travels as 0xFFF6 and must be
    // read back as a signed word.
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    if ((style & WS_VISIBLE) != 0 && IsWindow(handle))
        ShowWindow(handle, SW_SHOW);
    // The size, move and show steps can also end in destruction, so the caller is never handed a
    // handle that is already gone.
    return IsWindow(handle) ? handle : nullptr;
}

// Removes the handle from every list and slot of the table. The caller must hold a shared pointer
// to the record, because erasing the table entry can drop the last other reference while this
// reference is in use.
void Unlink(Window& window) {
    auto& table = Table();
    if (auto parent = Peek(window.parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle),
                       siblings.end());
    }
    table.topLevel.erase(std::remove(table.topLevel.begin(), table.topLevel.end(), window.handle),
                         table.topLevel.end());
    if (table.focus == window.handle)
        table.focus = nullptr;
    if (table.active == window.handle)
        table.active = nullptr;
    if (table.capture == window.handle)
        table.capture = nullptr;
    // Messages still queued for the window would otherwise be left naming a handle that no longer
    // exists.
    user_internal::DropPostedMessages(window.handle);
    --window.windowClass->windows;
    table.windows.erase(window.handle);
}

// The caller must have set the destroying flag first; it stops a nested DestroyWindow or a
// parent's child loop from tearing down the same window twice. The shared pointer keeps the record
// usable while messages run.
void Destroy(const std::shared_ptr<Window>& window) {
    auto& table = Table();
    const HWND handle = window->handle;
    // Owned windows go first, then the window's own WM_DESTROY, then the children.
    std::vector<HWND> owned;
    // Owned handles are gathered first because DestroyWindow removes entries from topLevel, which
    // would invalidate this loop's iterator.
    for (HWND top : table.topLevel) {
        auto candidate = Peek(top);
        if (candidate != nullptr && candidate->owner == handle)
            owned.push_back(top);
    }
    // Goes through DestroyWindow, which looks the handle up again: destroying one owned window may
    // already have destroyed another.
    for (HWND top : owned)
        DestroyWindow(top);

    if ((window->style & WS_VISIBLE) != 0)
        window->style &= ~WS_VISIBLE;
    if (table.capture == handle)
        ReleaseCapture();
    // The descendant test needs the tree intact, so it is made before any child is unlinked.
    // IsChild answers FALSE when nothing has the focus.
    if (table.focus == handle || IsChild(handle, table.focus))
        table.focus = nullptr;
    SendMessageW(handle, WM_DESTROY, 0, 0);
    // Copied because each child's Unlink edits this list. The copy is taken after WM_DESTROY, so
    // it reflects children the handler added or removed.
    const std::vector<HWND> children = window->children;
    for (HWND childHandle : children) {
        // A child already marked is being destroyed further up the call stack, and that call will
        // finish it.
        if (auto child = Peek(childHandle); child != nullptr && !child->destroying) {
            child->destroying = true;
            Destroy(child);
        }
    }
    // Sent while the handle is still in the table, so the procedure can still reach its window
    // data, for example to free what it stored there. After Unlink every lookup fails.
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    Unlink(*window);
}

// The width, that of LONG or LONG_PTR, matters only for the extra bytes. A result of 0 may be a
// stored value or a failure; only the last error tells them apart.
LONG_PTR GetData(HWND handle, int index, size_t width) {
    const auto window = Find(handle);
    if (window == nullptr)
        return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(window->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(window->parent != nullptr ? window->parent
                                                                        : window->owner);
        case GWLP_ID:
            return window->id;
        // The cast to LONG sign-extends, so a style with WS_POPUP (0x80000000) comes back
        // negative; callers should test bits, not compare the widened value.
        case GWL_STYLE:
            return static_cast<LONG>(window->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(window->exStyle);
        case GWLP_USERDATA:
            return window->userData;
        default:
            break;
    }
    // The whole value must lie inside the extra bytes: with 8 of them, index 4 is accepted for a
    // 4-byte value and refused for an 8-byte one, since 12 is more than 8. Copying by memcpy
    // allows an index that is not aligned.
    if (index >= 0 && static_cast<size_t>(index) + width <= window->extra.size()) {
        if (width == sizeof(LONG)) {
            LONG value = 0;
            std::memcpy(&value, window->extra.data() + index, sizeof(value));
            return value;
        }
        LONG_PTR value = 0;
        std::memcpy(&value, window->extra.data() + index, sizeof(value));
        return value;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LONG_PTR SetData(HWND handle, int index, LONG_PTR value, size_t width, bool unicode) {
    const auto window = Find(handle);
    if (window == nullptr)
        return 0;
    // Read before anything is written, since the old value is the result. It may be 0, so a 0
    // result does not by itself mean failure.
    const LONG_PTR previous = GetData(handle, index, width);
    switch (index) {
        case GWLP_WNDPROC:
            if (value == 0) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            // The procedure and its character form change together: installing one through the W
            // function marks the window as Unicode, through the A function as ANSI.
            window->proc = reinterpret_cast<WNDPROC>(value);
            window->unicode = unicode;
            return previous;
        case GWLP_HINSTANCE:
            window->instance = reinterpret_cast<HINSTANCE>(value);
            return previous;
        // Only a window without a parent has its owner replaced. A child's parent is also recorded
        // in its parent's list, so moving it is left to SetParent, which updates both sides.
        case GWLP_HWNDPARENT:
            if (window->parent == nullptr)
                window->owner = reinterpret_cast<HWND>(value);
            return previous;
        case GWLP_ID:
            window->id = value;
            return previous;
        // Stores the bits only: changing WS_VISIBLE here sends no messages, and changing WS_CHILD
        // does not move the window between lists.
        case GWL_STYLE:
            window->style = static_cast<DWORD>(value);
            return previous;
        case GWL_EXSTYLE:
            window->exStyle = static_cast<DWORD>(value);
            return previous;
        case GWLP_USERDATA:
            window->userData = value;
            return previous;
        default:
            break;
    }
    if (index >= 0 && static_cast<size_t>(index) + width <= window->extra.size()) {
        // A LONG write touches only its own bytes, so a neighbouring value in the extra bytes
        // survives.
        if (width == sizeof(LONG)) {
            const auto narrow = static_cast<LONG>(value);
            std::memcpy(window->extra.data() + index, &narrow, sizeof(narrow));
        } else {
            std::memcpy(window->extra.data() + index, &value, sizeof(value));
        }
        return previous;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    CREATESTRUCTA create{};
    create.lpCreateParams = param;
    create.lpszName = windowName;
    create.lpszClass = className;
    // A null name also counts as a resource id, so it gives an empty text. The creation structure
    // keeps the caller's own pointers, and the final false marks that structure as the ANSI form.
    const std::u16string text =
        IS_INTRESOURCE(windowName) ? std::u16string() : user_internal::Widen(windowName);
    return Create(user_internal::ClassKeyA(className), exStyle, text, style, x, y, width, height,
                  parent, menu, instance, create, false);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    CREATESTRUCTW create{};
    create.lpCreateParams = param;
    create.lpszName = windowName;
    create.lpszClass = className;
    // The W form needs no conversion, and true marks its structure as Unicode.
    const std::u16string text =
        windowName == nullptr || IS_INTRESOURCE(windowName) ? std::u16string() : windowName;
    return Create(user_internal::ClassKeyW(className), exStyle, text, style, x, y, width, height,
                  parent, menu, instance, create, true);
}

BOOL DestroyWindow(HWND handle) {
    const auto window = Find(handle);
    if (window == nullptr)
        return FALSE;
    // A second call while the first still runs (from WM_DESTROY, say) has nothing left to do.
    if (window->destroying)
        return TRUE;
    // Set before any message goes out, so a call from inside a handler returns TRUE at once
    // although the handle remains valid until the outer call finishes.
    window->destroying = true;
    Destroy(window);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    // Uses Peek, so asking about a stale handle does not disturb the last error.
    return Peek(handle) != nullptr ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND handle) {
    const auto window = Find(handle);
    return window != nullptr && window->unicode ? TRUE : FALSE;
}

HWND GetParent(HWND handle) {
    const auto window = Find(handle);
    if (window == nullptr)
        return nullptr;
    if (window->parent != nullptr)
        return window->parent;
    // An owner is reported only for a pop-up; an owned window without WS_POPUP answers null here,
    // though GetWindow with GW_OWNER still gives its owner.
    return (window->style & WS_POPUP) != 0 ? window->owner : nullptr;
}

// A null new parent makes the window top-level. The result is the former parent, so null means
// either failure or a window that was top-level before.
HWND SetParent(HWND childHandle, HWND newParent) {
    const auto window = Find(childHandle);
    if (window == nullptr)
        return nullptr;
    std::shared_ptr<Window> parent;
    if (newParent != nullptr) {
        parent = Find(newParent);
        // Refuses the window itself and its descendants: such a parent would close a loop, and the
        // walks in ClientOrigin and IsChild would never end.
        if (parent == nullptr || newParent == childHandle || IsChild(childHandle, newParent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    auto& table = Table();
    const HWND previous = window->parent;
    // Both the handle list and the parent field must change, or the window would appear in two
    // places. It is appended to the new list and so becomes the last sibling.
    if (auto old = Peek(previous)) {
        auto& siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), childHandle), siblings.end());
    } else {
        table.topLevel.erase(std::remove(table.topLevel.begin(), table.topLevel.end(), childHandle),
                             table.topLevel.end());
    }
    window->parent = newParent;
    if (parent != nullptr)
        parent->children.push_back(childHandle);
    else
        table.topLevel.push_back(childHandle);
    return previous;
}

HWND GetWindow(HWND handle, UINT relation) {
    const auto window = Find(handle);
    if (window == nullptr)
        return nullptr;
    if (relation == GW_OWNER)
        return window->owner;
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    // A window without a parent has the top-level list as its siblings. The local pointer also
    // keeps the parent's record alive while its list is used by reference.
    const auto parent = Peek(window->parent);
    const std::vector<HWND>& siblings = parent != nullptr ? parent->children : Table().topLevel;
    const auto at = std::find(siblings.begin(), siblings.end(), handle);
    if (at == siblings.end())
        return nullptr;
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return at + 1 == siblings.end() ? nullptr : *(at + 1);
        case GW_HWNDPREV:
            return at == siblings.begin() ? nullptr : *(at - 1);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}

HWND GetAncestor(HWND handle, UINT relation) {
    auto window = Find(handle);
    if (window == nullptr)
        return nullptr;
    switch (relation) {
        case GA_PARENT:
            return window->parent;
        case GA_ROOT:
        // Both start by climbing parents to the top-level window; GA_ROOTOWNER then goes on along
        // owners. For a button in a dialog owned by a main window, GA_ROOT gives the dialog and
        // GA_ROOTOWNER the main window.
        case GA_ROOTOWNER:
            while (window->parent != nullptr)
                window = Peek(window->parent);
            if (relation == GA_ROOTOWNER) {
                while (auto owner = Peek(window->owner))
                    window = owner;
            }
            return window->handle;
        default:
            return nullptr;
    }
}

// A window is not its own child, and ownership does not count. A null or stale handle simply
// answers FALSE.
BOOL IsChild(HWND parent, HWND handle) {
    if (parent == nullptr)
        return FALSE;
    for (auto window = Peek(handle); window != nullptr; window = Peek(window->parent)) {
        if (window->parent == parent)
            return TRUE;
    }
    return FALSE;
}

namespace {

bool Enumerate(const Window& parent, WNDENUMPROC callback, LPARAM lParam) {
    // Works on a copy because the callback may create or destroy windows; children destroyed
    // before their turn are skipped by the lookup, and new ones at this level are not visited.
    const std::vector<HWND> children = parent.children;
    for (HWND childHandle : children) {
        const auto child = Peek(childHandle);
        if (child == nullptr)
            continue;
        if (!callback(childHandle, lParam))
            return false;
        // The held record keeps this call valid even if the callback just destroyed the child. A
        // false answer passes up through every level, so the whole enumeration stops.
        if (!Enumerate(*child, callback, lParam))
            return false;
    }
    return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    const auto window = Find(parent);
    if (window == nullptr || callback == nullptr)
        return FALSE;
    // The outcome is dropped: the call answers TRUE even when the callback stopped it early.
    Enumerate(*window, callback, lParam);
    return TRUE;
}

// Reading is the same in the A and W forms; for writing, the form matters when the window
// procedure is replaced.
LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    return GetData(handle, index, sizeof(LONG_PTR));
}
LONG_PTR GetWindowLongPtrW(HWND handle, int index) {
    return GetData(handle, index, sizeof(LONG_PTR));
}
LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    return SetData(handle, index, value, sizeof(LONG_PTR), false);
}
LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
    return SetData(handle, index, value, sizeof(LONG_PTR), true);
}
// The result is cut to a LONG, so where pointers are wider, a procedure, instance or user pointer
// must be read with the LongPtr form.
LONG GetWindowLongA(HWND handle, int index) {
    return static_cast<LONG>(GetData(handle, index, sizeof(LONG)));
}
LONG GetWindowLongW(HWND handle, int index) {
    return static_cast<LONG>(GetData(handle, index, sizeof(LONG)));
}
LONG SetWindowLongA(HWND handle, int index, LONG value) {
    return static_cast<LONG>(SetData(handle, index, value, sizeof(LONG), false));
}
LONG SetWindowLongW(HWND handle, int index, LONG value) {
    return static_cast<LONG>(SetData(handle, index, value, sizeof(LONG), true));
}

// A top-level window answers 0 although its id field is filled, because there it holds the menu
// handle given at creation.
int GetDlgCtrlID(HWND handle) {
    const auto window = Find(handle);
    if (window == nullptr || window->parent == nullptr)
        return 0;
    return static_cast<int>(window->id);
}

HWND GetDlgItem(HWND dialog, int id) {
    const auto window = Find(dialog);
    if (window == nullptr)
        return nullptr;
    for (HWND childHandle : window->children) {
        const auto child = Peek(childHandle);
        // Ids are compared as int. When several children share an id, the earliest in the list
        // wins.
        if (child != nullptr && static_cast<int>(child->id) == id)
            return childHandle;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

// A missing item gives a null handle, which SetWindowTextA refuses with FALSE, leaving the
// invalid-handle error as the last error.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    const HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // Leaves an empty string, so a caller that ignores the result does not read an unset
        // buffer.
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    const HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        if (buffer != nullptr && size > 0)
            buffer[0] = u'\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text, "-2147483648", takes 11 characters and a terminator. The value 0xFFFFFFFF
    // is written as "-1" when signed and "4294967295" otherwise.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof(text), "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first, so every early return below reports failure. The value 0 alone cannot, since
    // "0" is a valid text.
    if (translated != nullptr)
        *translated = FALSE;
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, static_cast<int>(sizeof(text)));
    // Leading blanks, an optional minus sign when signed, digits, trailing blanks; the value
    // must fit its type.
    const char* at = text;
    while (*at == ' ')
        ++at;
    bool negative = false;
    if (isSigned && *at == '-') {
        negative = true;
        ++at;
    }
    if (*at < '0' || *at > '9')
        return 0;
    unsigned long long value = 0;
    while (*at >= '0' && *at <= '9') {
        value = value * 10 + static_cast<unsigned>(*at - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // "4294967295" passes and "4294967296" stops at its last digit.
        if (value > 0xFFFFFFFFull)
            return 0;
        ++at;
    }
    while (*at == ' ')
        ++at;
    if (*at != '\0')
        return 0;
    if (isSigned) {
        // The negative range is one larger: "-2147483648" is accepted and "2147483648" refused.
        const long long limit = negative ? 2147483648LL : 2147483647LL;
        if (static_cast<long long>(value) > limit)
            return 0;
        if (translated != nullptr)
            *translated = TRUE;
        const long long signedValue =
            negative ? -static_cast<long long>(value) : static_cast<long long>(value);
        // A negative result is returned as its bit pattern: "-5" gives 0xFFFFFFFB, which the
        // caller casts back to int.
        return static_cast<UINT>(static_cast<int>(signedValue));
    }
    if (translated != nullptr)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(dialog, id);
    // A missing item answers 0, which a message may also answer; GetDlgItem's last error marks the
    // difference.
    return item == nullptr ? 0 : SendMessageA(item, message, wParam, lParam);
}
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(dialog, id);
    return item == nullptr ? 0 : SendMessageW(item, message, wParam, lParam);
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    // Checked before sending, so a bad handle sets the last error. After that the window procedure
    // decides: its answer to WM_SETTEXT becomes the result.
    if (Find(handle) == nullptr)
        return FALSE;
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
    if (Find(handle) == nullptr)
        return FALSE;
    return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    // Emptied before the lookup, so a bad handle, or a procedure that writes nothing, leaves a
    // valid empty string.
    buffer[0] = '\0';
    if (Find(handle) == nullptr)
        return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = u'\0';
    if (Find(handle) == nullptr)
        return 0;
    return static_cast<int>(SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND handle) {
    // A result of 0 covers both an empty text and a bad handle; the latter also sets the last
    // error.
    if (Find(handle) == nullptr)
        return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextLengthW(HWND handle) {
    if (Find(handle) == nullptr)
        return 0;
    return static_cast<int>(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0));
}
