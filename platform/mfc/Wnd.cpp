// CWnd: the handle maps, the window procedure and message-map dispatch, and the window
// operations over the window layer.
#include "platform/mfc/Wnd.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/controls/Dialogs.h"
#include "platform/mfc/AppModule.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/GdiClasses.h"
#include "platform/resources/Resources.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"

namespace {

// The maps of this copy of the library: each copy's windows are dispatched by its own
// AfxWndProc, which finds them here.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    // The map only points at its CWnds and does not own them: Attach adds an entry, and Detach
    // must take it out before the object goes. As a function's static it is built on first use,
    // whatever order other globals are built in.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    // This map owns its objects, so erasing an entry deletes the CWnd that FromHandle handed out
    // for that window.
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The message each nested dispatch is handling, for Default().
struct CurrentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<CurrentMessage>& MessageStack() {
    // One stack per thread, innermost message last. A SendMessage made inside a handler pushes its
    // own entry and pops it on return, so the outer handler finds its own message on top again.
    thread_local std::vector<CurrentMessage> stack;
    return stack;
}

// The CWnd whose window CreateEx is making, attached at the window's first message.
CWnd*& WindowBeingCreated() {
    // Per thread, because the first messages of a new window arrive on the thread that is creating
    // it.
    thread_local CWnd* creating = nullptr;
    return creating;
}

CWnd*& MainWindow() {
    static CWnd* main = nullptr;
    return main;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Temporary objects are not in the permanent map, so they fail this test and their deletion
    // leaves the window alone.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // A window still alive goes with its object, as in MFC (its handlers run as CWnd's
        // by now, so a modeless dialog's PostNcDestroy does not delete it a second time).
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        // Normally WM_NCDESTROY has already detached the object in AfxCallWndProc. This removes
        // the map entry when that message did not come through here, for example when the window
        // was gone before.
        if (m_hWnd != nullptr)
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto found = PermanentMap().find(window);
    return found == PermanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (window == nullptr)
        return nullptr;
    // The permanent object comes first, so a window with its own CWnd is not given a second one.
    if (CWnd* permanent = FromHandlePermanent(window))
        return permanent;
    auto& temporaries = TemporaryMap();
    auto found = temporaries.find(window);
    if (found != temporaries.end())
        return found->second.get();
    // Keep the map to the windows that exist: drop the temporaries of windows that are gone.
    if (temporaries.size() >= 64)
        DeleteTempMap(false);
    // The handle is set directly rather than through Attach, which keeps the object out of the
    // permanent map. A CWnd can therefore still attach to this window later.
    auto made = std::make_unique<CWnd>();
    made->m_hWnd = window;
    CWnd* temporary = made.get();
    temporaries.emplace(window, std::move(made));
    return temporary;
}

void CWnd::DeleteTempMap(bool everything) {
    auto& temporaries = TemporaryMap();
    for (auto at = temporaries.begin(); at != temporaries.end();) {
        if (everything || !::IsWindow(at->first)) {
            // Clearing the handle first makes the destructor that erase triggers skip all window
            // handling.
            at->second->m_hWnd = nullptr;
            at = temporaries.erase(at);
        } else {
            ++at;
        }
    }
}

BOOL CWnd::Attach(HWND window) {
    // Window and object pair one to one: a null handle, an object that already has a window and a
    // window that already has a permanent object are all refused.
    if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr)
        return FALSE;
    // The temporary object for this window is deleted here, so a pointer got earlier from
    // FromHandle for the same window must not be used after Attach.
    auto temporary = TemporaryMap().find(window);
    if (temporary != TemporaryMap().end()) {
        temporary->second->m_hWnd = nullptr;
        TemporaryMap().erase(temporary);
    }
    m_hWnd = window;
    PermanentMap()[window] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (window != nullptr) {
        // The entry is erased only if it is this object's own; for a temporary object Detach just
        // clears the handle.
        auto found = PermanentMap().find(window);
        if (found != PermanentMap().end() && found->second == this)
            PermanentMap().erase(found);
    }
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // Attaching comes before the procedure is replaced, so that the first message to reach
    // AfxWndProc already finds this object in the map.
    if (!Attach(window))
        return FALSE;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A null former procedure means the replacement failed, so the attachment is undone and the
    // object can be used again.
    if (previous == nullptr) {
        Detach();
        return FALSE;
    }
    // If the window already ran AfxWndProc, it must not be stored as the former procedure:
    // DefWindowProc would call it, and it would dispatch to this same object without end.
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (parent == nullptr)
        return FALSE;
    HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd == nullptr)
        return nullptr;
    // Without a stored procedure the window's own procedure is AfxWndProc, and there is nothing to
    // put back.
    if (m_pfnSuper != nullptr)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Gives the object to AfxWndProc through WindowBeingCreated, so that handlers such as OnCreate
// already run on it while CreateWindowExA is still working. The rect holds edges, not a size: {10,
// 20, 110, 70} makes a window at 10, 20 that is 100 wide and 50 high.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
    if (m_hWnd != nullptr)
        return FALSE;
    // The former value is kept because creations can nest: a window may be made while another one
    // still waits for its first message.
    CWnd* outer = std::exchange(WindowBeingCreated(), this);
    HWND window = ::CreateWindowExA(
        exStyle, className != nullptr ? className : AfxRegisterWndClass(0), windowName, style,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        parent != nullptr ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), param);
    // AfxWndProc empties the slot when it attaches the object, so an empty slot here means the
    // attachment has happened.
    const bool attachedHere = WindowBeingCreated() == nullptr;
    // Restored on failure too; otherwise the next unknown window to reach AfxWndProc would be
    // attached to this object.
    WindowBeingCreated() = outer;
    if (window == nullptr)
        return FALSE;
    if (!attachedHere && m_hWnd == nullptr)
        SubclassWindow(window);  // a class whose procedure is not AfxWndProc
    return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    // WM_NCDESTROY arrives during this call, and PostNcDestroy may delete the object, so no member
    // may be touched after it.
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const {
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

CWnd* CWnd::GetTopLevelParent() const {
    // GA_ROOT follows the chain of parents only, so an owned dialog yields itself and not its
    // owner.
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetWindow(UINT relation) const {
    return FromHandle(::GetWindow(m_hWnd, relation));
}

void CWnd::SetDlgItemText(int id, LPCSTR text) {
    ::SetDlgItemTextA(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    // Emptied before the lookup, so a missing control gives an empty text and 0 rather than the
    // caller's old text.
    text.Empty();
    if (item == nullptr)
        return 0;
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    // Text that is not a number and the number 0 both give 0; only translated tells them apart.
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckRadioButton(int first, int last, int check) {
    ::CheckRadioButton(m_hWnd, first, last, check);
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
    // Both ends are included and the lowest checked id wins. With ids 100 to 103 and 102 checked,
    // the result is 102; with none checked it is 0.
    for (int id = first; id <= last; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    }
    return 0;
}

void CWnd::SetWindowText(LPCSTR text) {
    ::SetWindowTextA(m_hWnd, text);
}

int CWnd::GetWindowText(LPSTR buffer, int size) const {
    // The size counts the terminating null: with size 4, "abcdef" comes back as "abc" and the
    // result is 3.
    return ::GetWindowTextA(m_hWnd, buffer, size);
}

void CWnd::GetWindowText(CString& text) const {
    // The length leaves out the terminating null, so the copy is given one more: "abc" has length
    // 3 and is read with size 4. ReleaseBuffer then sets the string's length from the text that
    // really arrived, which can be shorter than announced.
    const int length = ::GetWindowTextLengthA(m_hWnd);
    char* buffer = text.GetBuffer(length);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable) {
    // The result is the former state, not success: nonzero if the window was disabled before.
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int command) {
    // The result tells whether the window was visible before, not whether the call worked.
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    // Returns the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    const DWORD style = GetStyle();
    // Bits are removed first, then added, so a bit in both masks ends up set. Style 0x50000000
    // with remove 0x10000000 and add 0x00010000 becomes 0x40010000.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // The caller's flags, such as SWP_FRAMECHANGED to redraw the frame, are joined with those that
    // keep size, place, order and activation, so the zeros passed as coordinates have no effect.
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    // A null insertAfter is HWND_TOP, so a caller who wants the stacking order kept must pass
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y,
                          width, height, flags);
}

void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}

// The RECT is converted as two points, its top left and bottom right corners, which is why the
// count is 2.
void CWnd::ClientToScreen(LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    return ::SetWindowPlacement(m_hWnd, placement);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    HWND around = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (around == nullptr)
        return;
    RECT outer = {};
    RECT own = {};
    ::GetWindowRect(around, &outer);
    ::GetWindowRect(m_hWnd, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Half of what is left over goes on each side: around a window from 100 to 500, one 200 wide
    // starts at (100 + 500 - 200) / 2 = 200.
    int x = (outer.left + outer.right - width) / 2;
    int y = (outer.top + outer.bottom - height) / 2;
    // A child is placed in its parent's client coordinates, while the rectangles above are in
    // screen coordinates, so the point is converted first.
    if (GetStyle() & WS_CHILD) {
        POINT origin = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    // A null font selects the system font. The control does not take ownership, so the CFont must
    // live as long as the control uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr),
                redraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc) {
    if (dc == nullptr)
        return 0;
    // The handle is copied out first, so dc is not read after ForgetTemporary.
    HDC handle = dc->m_hDC;
    CDC::ForgetTemporary(handle);
    return ::ReleaseDC(m_hWnd, handle);
}

BOOL CWnd::OpenClipboard() {
    return ::OpenClipboard(m_hWnd);
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // The exchange carries the direction: TRUE moves controls to members, FALSE members to
    // controls.
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchangeFailure&) {
        // A failed validation leaves DoDataExchange by exception, so fields after the failing one
        // are not exchanged, and those before it keep what they were given.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // FALSE from OnWndMsg means no handler took the message; only then does the default procedure
    // run. A handler that wants default handling as well calls Default().
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    // Commands and notifications are looked up by control id and code as well, so they go through
    // their own virtual functions; other messages are matched by number alone.
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    entry->pfn(this, wParam, lParam, result);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window goes on to the procedure it had before, which keeps a standard control
    // working; other windows go to the system's default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const std::vector<CurrentMessage>& stack = MessageStack();
    if (stack.empty())
        return 0;
    const CurrentMessage& current = stack.back();
    // The message is passed on as it was received, whatever the handler did with its arguments.
    // The fields are copied into the call, so nested messages that grow the stack do not disturb
    // them.
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the id and the high word the notification code: 0x000103E9 means id 1001
    // with code 1. For a menu item the code is 0.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A notification without a header or a sending window counts as unhandled and goes on to
    // default handling.
    if (header == nullptr || header->hwndFrom == nullptr)
        return FALSE;
    // The entry must match both the notification code and the control's id.
    const AFX_MSGMAP_ENTRY* entry =
        FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (entry == nullptr)
        return FALSE;
    entry->pfn(this, header->idFrom, lParam, result);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    // FALSE means the message was not consumed here and should be translated and dispatched as
    // usual.
    return FALSE;
}

void CWnd::OnPaint() {
    // This and the handlers below ignore their decoded arguments, since Default() takes the raw
    // message from the stack. A derived handler that calls its base version with changed arguments
    // therefore does not change what the default procedure sees.
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    // The object is still attached here; AfxCallWndProc detaches it once the whole dispatch has
    // returned.
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    // TRUE tells the system that the cursor is set and stops further handling.
    return static_cast<BOOL>(Default());
}
int CWnd::OnCreate(CREATESTRUCTA*) {
    // A result of -1 makes the creation of the window fail, so a derived OnCreate should check
    // this value before it goes on.
    return static_cast<int>(Default());
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    // Nonzero means the background has been erased.
    return static_cast<BOOL>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {
    Default();
}

LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // Pushed before the dispatch, so that Default() finds this message from within the handler.
    MessageStack().push_back(CurrentMessage{handle, message, wParam, lParam});
    LRESULT result = 0;
    try {
        result = window->WindowProc(message, wParam, lParam);
    } catch (...) {
        // The entry is removed on an exception too; a leftover one would make Default() in an
        // outer handler repeat the wrong message.
        MessageStack().pop_back();
        throw;
    }
    MessageStack().pop_back();
    // The object is read again after its handlers have run, so it must not delete itself while
    // handling WM_NCDESTROY; PostNcDestroy is the place for that.
    if (message == WM_NCDESTROY && window->m_hWnd == handle) {
        // The window is gone: the object lets go of it and may delete itself.
        window->m_pfnSuper = nullptr;
        // Detaching comes before PostNcDestroy, so an object that deletes itself there has no
        // handle left and its destructor does not destroy the window again.
        window->Detach();
        window->PostNcDestroy();
    }
    // The result is a local copy, since the object may no longer exist.
    return result;
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (object == nullptr) {
        CWnd*& creating = WindowBeingCreated();
        // With no object attached and none waiting, the window gets plain default handling.
        if (creating == nullptr)
            return ::DefWindowProcA(window, message, wParam, lParam);
        // The slot is emptied before the message is dispatched, so windows made by this window's
        // own handlers are not mistaken for it.
        object = std::exchange(creating, nullptr);
        object->Attach(window);
    }
    return AfxCallWndProc(object, window, message, wParam, lParam);
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, void* background, HICON icon) {
    // One name per copy of the library and style, so that a class always carries this copy's
    // AfxWndProc, whichever copy registered first.
    static std::map<UINT, std::string> names;
    auto found = names.find(classStyle);
    if (found != names.end())
        return found->second.c_str();
    char name[64];
    // The style is written in hexadecimal after the procedure's address, so style 11 gives a name
    // ending in ":b".
    std::snprintf(name, sizeof(name), "Afx:%p:%x", reinterpret_cast<void*>(&AfxWndProc),
                  classStyle);
    WNDCLASSA windowClass = {};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &AfxWndProc;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(background);
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    ::RegisterClassA(&windowClass);
    // The pointer stays valid for later callers, because entries are not removed from this map and
    // a std::map does not move them when it grows.
    return names.emplace(classStyle, name).first->second.c_str();
}

CWnd* AfxGetMainWnd() {
    return MainWindow();
}

void AfxSetMainWnd(CWnd* window) {
    // Only the pointer is stored. It must be set to null or replaced before that object goes,
    // since AfxMessageBox reads its handle.
    MainWindow() = window;
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
    CWinApp* app = AfxGetApp();
    LPCSTR caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    CWnd* main = AfxGetMainWnd();
    // The main window becomes the box's owner and is disabled while the box is open; without one
    // the box has no owner.
    return ::MessageBoxA(main != nullptr ? main->m_hWnd : nullptr, text, caption, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    // Zeroed, so an id with no string shows an empty text. A longer string is cut to 1023
    // characters plus the null.
    char text[1024] = {};
    ::LoadStringA(AfxGetResourceHandle(), textId, text, sizeof(text));
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? textId : helpId);
}

CDC* AfxDcOf(WPARAM dc) {
    // Kept out of the header, where CDC is only declared and the message templates could not call
    // its members.
    return CDC::FromHandle(reinterpret_cast<HDC>(dc));
}
