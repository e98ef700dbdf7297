// CDialog over the dialog manager.
#include "platform/mfc/Dialog.h"

#include "platform/mfc/AppModule.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/user/MessageQueue.h"

// Runs a dialog from a resource or in-memory template and ties its window to the C++ object. Both
// the modal and the modeless path end in an Indirect call that passes the object as the creation
// parameter; AfxDlgProc picks it up at WM_INITDIALOG and subclasses the window. From there the
// message map leads to OnInitDialog, OnOK and OnCancel, with UpdateData moving values in at the
// start and out on OK.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// The cast keeps the low 16 bits, so 65636 would name template 100. An id of 0 becomes a null
// name, which DoModal refuses.
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId),
      m_lpszTemplateName(MAKEINTRESOURCEA(static_cast<WORD>(templateId))),
      m_pParentWnd(parent) {}

// Only the pointer is kept, so a name string must stay valid until DoModal has loaded the
// template.
CDialog::CDialog(LPCSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

HWND CDialog::OwnerWindow() const {
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal() {
    DialogTemplate loaded;
    if (m_lpszTemplateName == nullptr ||
        !LoadDialogTemplate(AfxGetResourceHandle(), m_lpszTemplateName, &loaded))
        return -1;
    return DoModalIndirect(&loaded);
}

// An object stands for one window at a time, so it is refused while it still has one.
INT_PTR CDialog::DoModalIndirect(const DialogTemplate* dialogTemplate) {
    if (m_hWnd != nullptr)
        return -1;
    // The cast to CWnd* comes first because AfxDlgProc reads the parameter back as exactly that
    // type.
    return DialogBoxIndirectParamA(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(),
                                   &AfxDlgProc, reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCEA(static_cast<WORD>(templateId)), parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent) {
    m_lpszTemplateName = templateName;
    DialogTemplate loaded;
    if (templateName == nullptr ||
        !LoadDialogTemplate(AfxGetResourceHandle(), templateName, &loaded))
        return FALSE;
    return CreateIndirect(&loaded, parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent) {
    if (m_hWnd != nullptr)
        return FALSE;
    // A null parent keeps the one given to the constructor.
    if (parent != nullptr)
        m_pParentWnd = parent;
    HWND dialog =
        CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(),
                                   &AfxDlgProc, reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
    return dialog != nullptr ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// The search starts at the control that has the focus; FALSE asks for the next tab stop, TRUE in
// PrevDlgCtrl for the previous one.
void CDialog::NextDlgCtrl() const {
    HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE);
    if (next != nullptr)
        ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const {
    HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE);
    if (previous != nullptr)
        ::SetFocus(previous);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control != nullptr)
        ::SetFocus(control->m_hWnd);
}

void CDialog::SetDefID(UINT id) {
    SendMessage(DM_SETDEFID, id);
}

// The low word is the button's id and the high word is DC_HASDEFID; the result is 0 when there is
// no default button.
DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::MapDialogRect(LPRECT rect) const {
    ::MapDialogRect(m_hWnd, rect);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Once the object is attached, its own window procedure sees the messages first, so FALSE here
    // just leaves them to the dialog manager.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(dialog) != nullptr)
        return FALSE;
    auto* object = reinterpret_cast<CWnd*>(lParam);
    if (object == nullptr || !object->SubclassWindow(dialog))
        return FALSE;
    // This WM_INITDIALOG was already on its way when the window was subclassed, so it is handed to
    // the object by hand. Without this OnInitDialog would not run for it.
    return AfxCallWndProc(object, dialog, message, wParam, lParam);
}
