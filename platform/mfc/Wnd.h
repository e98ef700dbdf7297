// MFC's window class: a CWnd attached to a window handle (permanently, through Attach, Create
// or subclassing, or as a temporary object made by FromHandle for a handle no CWnd owns), the
// window procedure that dispatches through message maps, data exchange, and the window
// operations the module's windows and dialogs call.
#pragma once

#include <string>

#include "platform/base/Types.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/user/Handles.h"
#include "platform/user/Window.h"

class CDC;
class CDataExchange;
class CFont;
class CMenu;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Call it on an object, never through a null pointer (MFC's habit of that is not valid C++).
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }  // NOLINT: as MFC's

    // The CWnd of a handle: the permanent one, or a temporary made for it (never stored; it
    // lives until the window is gone). Null for a null handle.
    static CWnd* FromHandle(HWND window);
    // Only the permanent one, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // Drops the temporary objects of windows that are gone (and, with everything, all of them).
    static void DeleteTempMap(bool everything = false);

    BOOL Attach(HWND window);
    HWND Detach();
    // Attaches and routes the window's messages through this object's maps first.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // A window of a class registered by AfxRegisterWndClass (or any class), with this object
    // attached from its first message on.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          const RECT& rect, CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Children and dialog items.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT relation) const;
    void SetDlgItemText(int id, LPCSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last) const;

    // Text, state and geometry.
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    // Fonts and drawing.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // The clipboard and the capture.
    BOOL OpenClipboard();
    CWnd* SetCapture();

    // Data exchange: DoDataExchange moves values between members and controls; FALSE when a
    // value failed its validation (the message was shown and the control has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The window procedure of every CWnd: message maps, then the handlers below, then the
    // procedure the window had before (DefWindowProc).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the default handling of the message being handled now.
    LRESULT Default();

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called after the window is gone (WM_NCDESTROY); modeless dialogs delete themselves here.
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(MSG* message);

    // Default message handlers, reached through the ON_WM_* entries.
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg int OnCreate(CREATESTRUCTA* create);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    afx_msg void OnHScroll(UINT code, UINT position, CWnd* scrollBar);

protected:
    virtual void DoDataExchange(CDataExchange* exchange);

    WNDPROC m_pfnSuper = nullptr;  // the procedure before subclassing

    friend LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam,
                                  LPARAM lParam);
    friend class CDialog;

    DECLARE_MESSAGE_MAP()
};

// The procedure of MFC's windows, and its dispatch to one CWnd.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
// A window class of this copy of the library whose windows dispatch through AfxWndProc.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, void* background = nullptr,
                           HICON icon = nullptr);
// The application's main window (its CWinApp's m_pMainWnd), or null.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

// A message box captioned with the application's name.
int AfxMessageBox(LPCSTR text, UINT type = 0, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = 0, UINT helpId = static_cast<UINT>(-1));

// Window-message entries: each calls the CWnd handler of the same name (or the class's own).
template <auto Handler>
void AfxThunkPointFlags(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(wParam), CPoint(lParam));
    *result = 0;
}
template <auto Handler>
void AfxThunkKey(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(wParam),
                                             static_cast<UINT>(LOWORD(lParam)),
                                             static_cast<UINT>(HIWORD(lParam)));
    *result = 0;
}
template <auto Handler>
void AfxThunkTimer(CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT_PTR>(wParam));
    *result = 0;
}
template <auto Handler>
void AfxThunkSetCursor(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = (AfxTargetOf<Handler>(target)->*Handler)(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), static_cast<UINT>(LOWORD(lParam)),
        static_cast<UINT>(HIWORD(lParam)));
}
template <auto Handler>
void AfxThunkCreate(CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result) {
    *result = (AfxTargetOf<Handler>(target)->*Handler)(reinterpret_cast<CREATESTRUCTA*>(lParam));
}
template <auto Handler>
void AfxThunkContextMenu(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                             CPoint(lParam));
    *result = 0;
}
template <auto Handler>
void AfxThunkSize(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(wParam), LOWORD(lParam),
                                             HIWORD(lParam));
    *result = 0;
}
template <auto Handler>
void AfxThunkShowWindow(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
    *result = 0;
}
template <auto Handler>
void AfxThunkFocus(CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    *result = 0;
}
template <auto Handler>
void AfxThunkScroll(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(LOWORD(wParam)),
                                             static_cast<UINT>(HIWORD(wParam)),
                                             CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    *result = 0;
}
// The CDC of a device context handle that a message carries.
CDC* AfxDcOf(WPARAM dc);
template <auto Handler>
void AfxThunkEraseBkgnd(CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result) {
    *result = (AfxTargetOf<Handler>(target)->*Handler)(AfxDcOf(wParam));
}

#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, &AfxThunkVoid<&ThisClass::OnPaint>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, &AfxThunkVoid<&ThisClass::OnDestroy>},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, &AfxThunkVoid<&ThisClass::OnNcDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &AfxThunkVoid<&ThisClass::OnClose>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, &AfxThunkTimer<&ThisClass::OnTimer>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, 0, &AfxThunkSetCursor<&ThisClass::OnSetCursor>},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, &AfxThunkCreate<&ThisClass::OnCreate>},
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, 0, &AfxThunkContextMenu<&ThisClass::OnContextMenu>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, &AfxThunkSize<&ThisClass::OnSize>},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, &AfxThunkShowWindow<&ThisClass::OnShowWindow>},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, &AfxThunkFocus<&ThisClass::OnSetFocus>},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, &AfxThunkFocus<&ThisClass::OnKillFocus>},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, 0, &AfxThunkEraseBkgnd<&ThisClass::OnEraseBkgnd>},
#define ON_WM_LBUTTONDOWN() \
    {WM_LBUTTONDOWN, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK() \
    {WM_LBUTTONDBLCLK, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() \
    {WM_RBUTTONDOWN, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnRButtonUp>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, &AfxThunkPointFlags<&ThisClass::OnMouseMove>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, &AfxThunkKey<&ThisClass::OnKeyDown>},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, &AfxThunkKey<&ThisClass::OnKeyUp>},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, &AfxThunkKey<&ThisClass::OnChar>},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, &AfxThunkScroll<&ThisClass::OnVScroll>},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, &AfxThunkScroll<&ThisClass::OnHScroll>},
