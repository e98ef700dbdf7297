// MFC's dialog class: a dialog made from a template of the resources (or one given in code),
// run modally through the dialog driver (DoModal) or created modeless (Create), with the
// initialisation that moves the members into the controls and the OK and Cancel that end it.
#pragma once

#include "platform/controls/Dialogs.h"
#include "platform/mfc/Wnd.h"

struct DialogTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog until EndDialog; its result, or -1 when it could not be made.
    virtual INT_PTR DoModal();
    using CWnd::Create;
    // A modeless dialog; it stays until DestroyWindow (EndDialog only hides it).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
    // From a template made in code, for dialogs not in the resources.
    BOOL CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // DoModal with a template made in code.
    INT_PTR DoModalIndirect(const DialogTemplate* dialogTemplate);

    void EndDialog(int result);

    // Runs once the window and its controls exist: moves the members into the controls
    // (UpdateData(FALSE)). TRUE lets the dialog give the focus to its first control.
    virtual BOOL OnInitDialog();
    // Takes the controls' values (a refused value keeps the dialog open), then ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;

    UINT m_nIDHelp = 0;
    LPCSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The window a dialog of this object is owned by: its parent, else the main window.
    HWND OwnerWindow() const;

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of MFC's dialog windows: attaches the CWnd given as the creation
// parameter at WM_INITDIALOG and routes the window's messages through its maps from then on.
INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
