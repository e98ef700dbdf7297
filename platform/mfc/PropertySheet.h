// MFC's property sheet and pages as a preference sheet uses them: pages added in order, shown one
// at a time under a row of tabs, each made when first shown; OK and Apply take every made page's
// values (a page that refuses to be left keeps the sheet on it), Cancel resets them.
#pragma once

#include <vector>

#include "platform/mfc/Dialog.h"

class CPropertySheet;

// Ids of the sheet's own controls, as MFC gives them.
inline constexpr int ID_APPLY_NOW = 0x3021;
inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

// PressButton's buttons.
inline constexpr int PSBTN_OK = 1;
inline constexpr int PSBTN_CANCEL = 2;
inline constexpr int PSBTN_APPLYNOW = 3;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCSTR templateName, UINT captionId = 0);
    // A page whose template is made in code.
    explicit CPropertyPage(const DialogTemplate* dialogTemplate);

    // The page becomes the shown one; FALSE keeps the former page.
    virtual BOOL OnSetActive();
    // The page is left (another tab, OK or Apply): takes the controls' values; FALSE keeps it.
    virtual BOOL OnKillActive();
    // OK or Apply: OnOK, TRUE. FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel: OnCancel.
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // A page of a sheet does not end anything itself.
    void OnOK() override;
    void OnCancel() override;

    // Marks the page changed, which enables the sheet's Apply.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bChanged; }
    void CancelToClose();

    // The caption on the page's tab (from the caption string, else the template's title).
    CString m_strCaption;

private:
    friend class CPropertySheet;
    const DialogTemplate* m_pTemplate = nullptr;
    UINT m_nIDCaption = 0;
    BOOL m_bChanged = FALSE;
    CPropertySheet* m_pSheet = nullptr;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    int GetPageIndex(CPropertyPage* page) const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCSTR title);
    BOOL PressButton(int button);

    // IDOK or IDCANCEL; -1 when a page could not be made.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();

    // Called by pages.
    void PageChanged();

protected:
    afx_msg void OnOK();
    afx_msg void OnCancel();
    afx_msg void OnApplyNow();
    afx_msg void OnTabChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    bool Activate(int index);
    // Leaves the active page and applies every made page; false when one refused.
    bool ApplyAll();
    bool MakePage(int index);

    CString m_strCaption;
    UINT m_nIDCaption = 0;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    std::vector<bool> m_made;
    int m_active = -1;
    int m_startPage;
};
