// MFC's control classes: thin objects over the standard and common controls' messages (CEdit,
// CButton, CStatic, CComboBox, CListBox, CListCtrl, CSpinButtonCtrl) and CImageList over image
// lists. A control object is attached to a dialog's control by DDX_Control or SubclassDlgItem.
#pragma once

#include "platform/controls/CommonControls.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/StandardControls.h"
#include "platform/mfc/GdiClasses.h"
#include "platform/mfc/Position.h"
#include "platform/mfc/Wnd.h"

// Apart from CImageList, these classes add no fields to CWnd, so the state their methods act on
// lives in the control itself, reached through the handle the base keeps. Attaching has to come
// first: until then there is no window to answer the calls. CImageList is not a window; it owns an
// image-list handle and cannot be copied. The two kinds meet in CListCtrl, which takes and returns
// CImageList pointers.
class CStatic : public CWnd {
public:
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HBITMAP SetBitmap(HBITMAP bitmap);
};

class CEdit : public CWnd {
public:
    // Positions count characters from 0. As with the EM_SETSEL message, 0 and -1 select the whole
    // text.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Both ends are packed into one DWORD, start in the low word and end in the high word, so
    // positions above 65535 do not fit; the overload with two references has no such limit.
    DWORD GetSel() const;
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
    void SetLimitText(UINT limit);
    // The cast keeps the bits, so -1 arrives in SetLimitText as 4294967295 rather than as an
    // error.
    void LimitText(int limit = 0) { SetLimitText(static_cast<UINT>(limit)); }
    UINT GetLimitText() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    BOOL CanUndo() const;
    void EmptyUndoBuffer();
};

class CComboBox : public CWnd {
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int AddString(LPCSTR text);
    int InsertString(int index, LPCSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    // The search begins after the entry at start; -1 begins at the first entry.
    int FindString(int start, LPCSTR text) const;
    int FindStringExact(int start, LPCSTR text) const;
    int SelectString(int start, LPCSTR text);
    // No capacity is passed, so the buffer must already hold GetLBTextLen(index) characters plus
    // the terminating null. The CString overload spares the caller this sizing.
    int GetLBText(int index, LPSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // An entry has one data value, seen here as a pointer and in GetItemData as an integer;
    // setting either form replaces the other.
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int limit);
};

class CListBox : public CWnd {
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    // The capacity counts ints, not bytes. GetSelCount tells how many are needed.
    int GetSelItems(int capacity, int* items) const;
    int AddString(LPCSTR text);
    int InsertString(int index, LPCSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int FindString(int start, LPCSTR text) const;
    int FindStringExact(int start, LPCSTR text) const;
    int SelectString(int start, LPCSTR text);
    // The buffer has to be sized from GetTextLen(index) plus one for the terminating null, as this
    // overload cannot be told its size.
    int GetText(int index, LPSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
};

// Copying is deleted because two objects holding the same handle would both take themselves for
// its owner.
class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    // Hands the list to the caller, who then has to destroy it or attach it elsewhere.
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // Lets the object stand where a HIMAGELIST is expected. The handle is only lent: it must not
    // be destroyed by the receiver or kept beyond the object's ownership of the list.
    operator HIMAGELIST() const { return m_hImageList; }  // NOLINT: as MFC's
    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    int Add(CBitmap* image, CBitmap* mask);
    // A plain literal 0 as second argument is ambiguous between this overload and the mask one;
    // black needs a COLORREF value, no mask needs nullptr.
    int Add(CBitmap* image, COLORREF maskColour);
    BOOL Replace(int index, CBitmap* image, CBitmap* mask);
    BOOL Remove(int index);
    BOOL Draw(CDC* dc, int index, POINT point, UINT style);
    // The temporary object of a list no CImageList owns.
    static CImageList* FromHandle(HIMAGELIST list);
};

class CListCtrl : public CWnd {
public:
    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    int InsertColumn(int column, const LVCOLUMNA* column_);
    BOOL DeleteColumn(int column);
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    BOOL GetColumn(int column, LVCOLUMNA* out) const;

    int InsertItem(const LVITEMA* item);
    int InsertItem(int index, LPCSTR text);
    int InsertItem(int index, LPCSTR text, int image);
    // The mask tells which of the other arguments count, in the sense of the LVIF flags.
    int InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image,
                   LPARAM data);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(LVITEMA* item) const;
    BOOL SetItem(const LVITEMA* item);
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, LPSTR buffer, int capacity) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    int GetNextItem(int item, int flags) const;
    UINT GetSelectedCount() const;
    // The first selected item's place (its index + 1 behind the pointer), null when none.
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the item the position stands for and moves the position on. Since the position holds
    // index + 1, item 0 travels as 1 and stays distinct from null, which ends the loop.
    int GetNextSelectedItem(POSITION& position) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    int FindItem(const LVFINDINFOA* find, int start = -1) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    int HitTest(LVHITTESTINFO* info) const;
    BOOL EnsureVisible(int item, BOOL partialOk);
    // The compare function receives the two items' data values, not their indices, so SetItemData
    // or an insert with data has to come before sorting.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
    CEdit* EditLabel(int item);
    CEdit* GetEditControl() const;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
};

class CSpinButtonCtrl : public CWnd {
public:
    // Limits are 16-bit here, -32768 to 32767; a range up to 40000 needs SetRange32.
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int position);
    int GetPos() const;
    int SetPos32(int position);
    int GetPos32(BOOL* error = nullptr) const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
};
