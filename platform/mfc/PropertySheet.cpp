// The property sheet as a dialog made in code (tabs, OK, Cancel, Apply) holding the pages as
// child dialogs.
#include "platform/mfc/PropertySheet.h"

#include <algorithm>
#include <tuple>

#include "platform/mfc/AppModule.h"
#include "platform/mfc/Controls.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/user/MessageQueue.h"

namespace {

// The sheet's layout in dialog units: tabs across the top, the pages below, buttons at the foot.
constexpr short kMargin = 7;
constexpr short kTabHeight = 14;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;

// An id of 0 loads nothing and gives an empty string; the buffer has room for 511 characters and
// the terminating null.
CString LoadedString(UINT id) {
    char text[512] = {};
    if (id != 0)
        LoadStringA(AfxGetResourceHandle(), id, text, sizeof(text));
    return CString(text);
}

// False when the page has no resource name; callers try the page's m_pTemplate first and come here
// only without one.
bool LoadPageTemplate(const CPropertyPage& page, DialogTemplate& loaded) {
    return page.m_lpszTemplateName != nullptr &&
           LoadDialogTemplate(AfxGetResourceHandle(), page.m_lpszTemplateName, &loaded);
}

DialogItemTemplate Item(DWORD id, const char* className, const char* text, DWORD style, short x,
                        short y, short cx, short cy) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_nIDCaption(captionId) {}

CPropertyPage::CPropertyPage(LPCSTR templateName, UINT captionId)
    : CDialog(templateName), m_nIDCaption(captionId) {}

// The template is kept by pointer, not copied, so it must stay alive while the page is in use:
// DoModal, OnInitDialog and MakePage all read it.
CPropertyPage::CPropertyPage(const DialogTemplate* dialogTemplate) : m_pTemplate(dialogTemplate) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

// Moves the controls' contents into the page's members. When validation fails this returns FALSE,
// and the sheet then refuses to leave the page or to apply.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// Saving is left to an override of OnOK, which has no way to refuse; a page that may reject the
// apply must override this method and return FALSE.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

// Left empty so that CDialog's own handler, which ends the dialog, does not run: a page is a child
// window, and closing is the sheet's business.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
    // The flag is set before the sheet is told, because PageChanged reads the pages' flags to
    // decide whether Apply is enabled.
    m_bChanged = changed;
    if (m_pSheet != nullptr)
        m_pSheet->PageChanged();
}

void CPropertyPage::CancelToClose() {
    if (m_pSheet == nullptr || m_pSheet->m_hWnd == nullptr)
        return;
    m_pSheet->SetDlgItemText(IDCANCEL, "Close");
    if (CWnd* ok = m_pSheet->GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
}

// A WM_COMMAND posted by PressButton comes through the same entries as a real click. A change of
// tab takes two notices: the first may veto it, the second shows the new page.
BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_COMMAND(IDOK, &CPropertySheet::OnOK)
ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancel)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanged)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_nIDCaption(captionId), m_pParentWnd(parent), m_startPage(static_cast<int>(selectPage)) {}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption), m_pParentWnd(parent), m_startPage(static_cast<int>(selectPage)) {}

// m_made runs parallel to m_pages and tells whether a page's window has been created, so the two
// vectors must grow and shrink together. Only the pointer is stored; the page object must outlive
// its place in the list.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page == nullptr)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_made.push_back(false);
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

// Destroys the page's window but not the page object, which the sheet does not own. An index out
// of range, such as the -1 from GetPageIndex for an unknown page, is ignored.
void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    if (page->m_hWnd != nullptr)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    m_made.erase(m_made.begin() + index);
    if (m_hWnd != nullptr)
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_DELETEITEM, static_cast<WPARAM>(index));
    // With the active page gone, m_active becomes -1 before Activate(0), so Activate finds no
    // former page to hide instead of the one that slid into its index. Removing an earlier page
    // shifts the active one down: with 3 active, removing 1 leaves it at 2.
    if (m_active == index) {
        m_active = -1;
        if (m_hWnd != nullptr && !m_pages.empty())
            Activate(0);
    } else if (m_active > index) {
        --m_active;
    }
}

// The range check also turns -1, which m_active holds while no page is active, into null.
CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)]
                                                : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_active);
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<std::size_t>(i)] == page)
            return i;
    }
    return -1;
}

// Before the sheet is open this only records the page to start on. Once it is open, the active
// page may refuse to be left and the new one may refuse to appear; either way the result is FALSE
// and m_active is unchanged.
BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_startPage = index;
        return TRUE;
    }
    if (m_active == index)
        return TRUE;
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && !active->OnKillActive())
        return FALSE;
    return Activate(index) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetTitle(LPCSTR title) {
    m_strCaption = title;
    if (m_hWnd != nullptr)
        SetWindowText(title);
}

BOOL CPropertySheet::PressButton(int button) {
    // Values other than PSBTN_OK and PSBTN_CANCEL press Apply.
    const int id = button == PSBTN_OK ? IDOK : button == PSBTN_CANCEL ? IDCANCEL : ID_APPLY_NOW;
    if (m_hWnd == nullptr)
        return FALSE;
    // Posted rather than sent, so the caller, perhaps a handler of one of the pages, returns
    // before the sheet acts on the button and possibly closes.
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED));
    return TRUE;
}

void CPropertySheet::PageChanged() {
    if (m_hWnd == nullptr)
        return;
    bool anyChanged = false;
    for (CPropertyPage* page : m_pages)
        anyChanged = anyChanged || page->m_bChanged;
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(anyChanged ? TRUE : FALSE);
}

// Builds a dialog template around the pages and runs it modally; the result is the value given to
// EndDialog, IDOK or IDCANCEL, or -1 when the start page cannot be shown. It also returns -1
// without opening when the sheet is already open, has no pages, or has a page without a template.
// Page windows are not made here: OnInitDialog brings up the first and the others follow when
// first activated.
INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd != nullptr || m_pages.empty())
        return -1;
    // The sheet is as large as its largest page.
    short pageWidth = 100;
    short pageHeight = 60;
    for (CPropertyPage* page : m_pages) {
        DialogTemplate loaded;
        // For a page from the resources, shape points at loaded, so it is valid only within this
        // pass of the loop.
        const DialogTemplate* shape = page->m_pTemplate;
        if (shape == nullptr && LoadPageTemplate(*page, loaded))
            shape = &loaded;
        if (shape == nullptr)
            return -1;
        pageWidth = std::max(pageWidth, shape->cx);
        pageHeight = std::max(pageHeight, shape->cy);
    }
    if (m_strCaption.IsEmpty() && m_nIDCaption != 0)
        m_strCaption = LoadedString(m_nIDCaption);

    DialogTemplate sheet;
    sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    sheet.title = m_strCaption.str();
    sheet.pointSize = 8;
    sheet.faceName = "MS Shell Dlg";
    sheet.cx = static_cast<short>(pageWidth + 2 * kMargin);
    // A page 60 high gives 60 + 14 + 21 + 14 = 109. The buttons then start at 88, five units below
    // the page, which MakePage places from 23 to 83.
    sheet.cy = static_cast<short>(pageHeight + kTabHeight + 3 * kMargin + kButtonHeight);
    const short buttonsTop = static_cast<short>(sheet.cy - kMargin - kButtonHeight);
    // Three buttons with two gaps of 4 end at the right margin: a page 200 wide gives a sheet of
    // 214 and buttons at 49, 103 and 157, the last ending at 207.
    short buttonLeft = static_cast<short>(sheet.cx - kMargin - 3 * kButtonWidth - 2 * 4);
    sheet.items.push_back(Item(AFX_IDC_TAB_CONTROL, WC_TABCONTROLA, "", WS_TABSTOP, kMargin,
                               kMargin, static_cast<short>(pageWidth), kTabHeight));
    for (const auto& [id, text, style] :
         {std::tuple<int, const char*, DWORD>{IDOK, "OK", BS_DEFPUSHBUTTON},
          {IDCANCEL, "Cancel", BS_PUSHBUTTON},
          {ID_APPLY_NOW, "&Apply", BS_PUSHBUTTON | WS_DISABLED}}) {
        sheet.items.push_back(Item(static_cast<DWORD>(id), WC_BUTTONA, text, WS_TABSTOP | style,
                                   buttonLeft, buttonsTop, kButtonWidth, kButtonHeight));
        buttonLeft = static_cast<short>(buttonLeft + kButtonWidth + 4);
    }
    // Page windows of an earlier run went with that sheet's window, so the flags start afresh; one
    // left true would make MakePage skip the creation.
    std::fill(m_made.begin(), m_made.end(), false);
    m_active = -1;
    CWnd* main = AfxGetMainWnd();
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd
                 : main != nullptr       ? main->m_hWnd
                                         : nullptr;
    // The call returns only after the dialog has ended, so the local template and this object
    // outlast their use.
    return DialogBoxIndirectParamA(AfxGetResourceHandle(), &sheet, owner, &AfxDlgProc,
                                   reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// Inserts the tabs in the order of m_pages, so a tab's index is also its page's index; Activate,
// RemovePage and OnTabChanged rely on that.
BOOL CPropertySheet::OnInitDialog() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(i)];
        CString caption = page->m_nIDCaption != 0 ? LoadedString(page->m_nIDCaption) : CString();
        // The caption resource comes first; when it gives no text, the title in the page's
        // template serves as the tab's label.
        if (caption.IsEmpty()) {
            DialogTemplate loaded;
            if (page->m_pTemplate != nullptr)
                caption = page->m_pTemplate->title.c_str();
            else if (LoadPageTemplate(*page, loaded))
                caption = loaded.title.c_str();
        }
        page->m_strCaption = caption;
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<LPSTR>(static_cast<const char*>(page->m_strCaption));
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_INSERTITEMA, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&tab));
    }
    // A start index out of range, say 5 with three pages, falls back to the first page.
    const int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
    if (!Activate(start))
        ::EndDialog(m_hWnd, -1);
    return TRUE;
}

// Creates the page's window on first need and does nothing on later calls. A page that was never
// activated has no window, and ApplyAll and OnCancel pass it over.
bool CPropertySheet::MakePage(int index) {
    if (m_made[static_cast<std::size_t>(index)])
        return true;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    DialogTemplate loaded;
    // Copied, because the style and position are changed below and the caller's template must stay
    // as it was.
    if (page->m_pTemplate != nullptr)
        loaded = *page->m_pTemplate;
    else if (!LoadPageTemplate(*page, loaded))
        return false;
    // A page is a child of the sheet, below the tabs, without a frame of its own.
    loaded.style = (loaded.style & (DS_SETFONT | DS_FIXEDSYS)) | WS_CHILD | DS_CONTROL;
    loaded.exStyle = 0;
    loaded.x = kMargin;
    loaded.y = static_cast<short>(kMargin + kTabHeight + 2);
    if (!page->CreateIndirect(&loaded, this))
        return false;
    // Set only after creation succeeds, so a page that failed is tried again at its next
    // activation.
    m_made[static_cast<std::size_t>(index)] = true;
    return true;
}

// The steps that can fail come first: making the window, then the page's consent through
// OnSetActive. On false the former page is therefore still showing and m_active is unchanged,
// which callers count on.
bool CPropertySheet::Activate(int index) {
    if (!MakePage(index))
        return false;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    if (!page->OnSetActive())
        return false;
    // GetActivePage still returns the former page here, since m_active changes only afterwards.
    if (CPropertyPage* former = GetActivePage(); former != nullptr && former->m_hWnd != nullptr)
        former->ShowWindow(SW_HIDE);
    m_active = index;
    // Keeps the tab in step when the change came from code and not from a click. m_active is
    // already set, so OnTabChanged would find nothing left to do.
    SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(index));
    page->ShowWindow(SW_SHOW);
    return true;
}

// Validates the active page, then applies the created pages in order, stopping at the first
// refusal. If the second of three refuses, the first stays applied with its flag cleared and the
// third is not asked.
bool CPropertySheet::ApplyAll() {
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && !active->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!m_made[static_cast<std::size_t>(i)])
            continue;
        CPropertyPage* page = m_pages[static_cast<std::size_t>(i)];
        if (!page->OnApply()) {
            // Brings the refusing page forward so the user sees what needs correcting.
            if (i != m_active)
                Activate(i);
            return false;
        }
        page->m_bChanged = FALSE;
    }
    // Reads the flags again instead of just disabling Apply, because a page without a window was
    // skipped and keeps its flag.
    PageChanged();
    return true;
}

// A refusal leaves the sheet open; only a complete apply closes it.
void CPropertySheet::OnOK() {
    if (ApplyAll())
        ::EndDialog(m_hWnd, IDOK);
}

void CPropertySheet::OnApplyNow() {
    ApplyAll();
}

// Only the active page is asked whether cancelling is allowed, but all pages with a window then
// get OnReset, before the sheet ends.
void CPropertySheet::OnCancel() {
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && !active->OnQueryCancel())
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_made[static_cast<std::size_t>(i)])
            m_pages[static_cast<std::size_t>(i)]->OnReset();
    }
    ::EndDialog(m_hWnd, IDCANCEL);
}

// TRUE in the result keeps the tab control on its present tab. The page being left is validated
// here, so OnTabChanged does not call OnKillActive again.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) {
    CPropertyPage* active = GetActivePage();
    *result = active != nullptr && !active->OnKillActive() ? TRUE : FALSE;
}

// The control has already moved its selection when this notice arrives, so if the chosen page
// cannot be shown, the former tab must be selected again to match the page still on view.
void CPropertySheet::OnTabChanged(NMHDR*, LRESULT*) {
    const int chosen = static_cast<int>(SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_GETCURSEL));
    if (chosen < 0 || chosen == m_active)
        return;
    const int former = m_active;
    if (!Activate(chosen))
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(former));
}
