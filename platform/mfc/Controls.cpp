// The control classes: each call is the control's message, as MFC's inline wrappers send it.
#include "platform/mfc/Controls.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/user/MessageQueue.h"

namespace {

LPARAM TextParam(LPCSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

// An item's text of `length` characters into `text` through `read`; a negative length (no such
// item) empties it.
template <typename Read>
void ReadItemText(CString& text, int length, Read read) {
    // The length messages answer -1 (LB_ERR or CB_ERR) for a bad index, and that value must not
    // reach GetBuffer.
    if (length < 0) {
        text.Empty();
        return;
    }
    // GetBuffer leaves room for the terminator the control writes after the text, and
    // ReleaseBuffer then takes the length up to that first 0.
    read(text.GetBuffer(length));
    text.ReleaseBuffer();
}

// Wrappers made by CImageList::FromHandle, keyed by handle. The map owns the wrapper objects, so
// callers must not delete them.
std::map<HIMAGELIST, std::unique_ptr<CImageList>>& TemporaryImageLists() {
    static std::map<HIMAGELIST, std::unique_ptr<CImageList>> map;
    return map;
}

}  // namespace

// The answer is the bitmap shown before, so a caller that owns that one can release it after the
// swap.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
// The answer is a set of bits: the check state together with the pushed and focus flags. Mask it
// before comparing.
UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight));
}
UINT CButton::GetButtonStyle() const {
    // The BS_ styles sit in the low word and the WS_ styles in the high word: 0x50010003 gives
    // 0x0003.
    return GetStyle() & 0xFFFF;
}
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

// Positions 0 and -1 select the whole text, and a start of -1 removes the selection.
void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    // EM_SETSEL moves the selection without scrolling, so the caret may be out of view until this
    // second message.
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::GetSel(int& start, int& end) const {
    // The message writes two DWORDs through pointers, so positions keep their full 32 bits, unlike
    // in the packed form below.
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}
// Packs the start into the low word and the end into the high word, which holds positions up to
// 65535 only. Use the two-argument form for longer texts.
DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
// With nothing selected the text goes in at the caret. The operation can be undone only if canUndo
// is nonzero.
void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), TextParam(text));
}
// The limit applies to what the user enters; text already in the control is not cut. A limit of 0
// asks for the control's own maximum.
void CEdit::SetLimitText(UINT limit) {
    SendMessage(EM_LIMITTEXT, limit);
}
UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}
BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL modified) {
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified));
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}
int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}
void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
void CEdit::Copy() {
    SendMessage(WM_COPY);
}
void CEdit::Cut() {
    SendMessage(WM_CUT);
}
void CEdit::Paste() {
    SendMessage(WM_PASTE);
}
BOOL CEdit::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(SendMessage(EM_CANUNDO));
}
void CEdit::EmptyUndoBuffer() {
    SendMessage(EM_EMPTYUNDOBUFFER);
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
// An index of -1 clears the selection, and the answer is then CB_ERR (-1) although nothing failed.
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
// A sorted combo box (CBS_SORT) puts the text at its sorted place, so use the returned index for a
// following SetItemData instead of assuming the last one.
int CComboBox::AddString(LPCSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParam(text)));
}
// An index of -1 appends. Unlike AddString, this does not sort, even in a sorted combo box.
int CComboBox::InsertString(int index, LPCSTR text) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}
// Items after the deleted one move down by one index, so a loop that deletes several should run
// from the highest index.
int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
// Matches a prefix without regard to case. The search begins after start and wraps round to the
// top, so -1 searches from the first item.
int CComboBox::FindString(int start, LPCSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), TextParam(text)));
}
// Like FindString, but the whole text has to match: "ab" does not find "abc".
int CComboBox::FindStringExact(int start, LPCSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text)));
}
// Finds by prefix as FindString does and also selects the item; with no match the selection stays
// as it was.
int CComboBox::SelectString(int start, LPCSTR text) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), TextParam(text)));
}
// The buffer must hold GetLBTextLen(index) + 1 characters, since the message carries no size to
// stop at.
int CComboBox::GetLBText(int index, LPSTR buffer) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
// Asks for the length first, then reads through the raw overload into a buffer of that size. A bad
// index leaves the text empty.
void CComboBox::GetLBText(int index, CString& text) const {
    ReadItemText(text, GetLBTextLen(index), [&](LPSTR buffer) { GetLBText(index, buffer); });
}
int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
// A bad index gives CB_ERR, that is all bits set, which looks the same as a stored value of -1.
DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// Because it passes on GetItemData's answer, a bad index gives a pointer with all bits set, not
// null. Check the index before using the pointer.
void* CComboBox::GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(GetItemData(index));
}
int CComboBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
BOOL CComboBox::LimitText(int limit) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(limit)));
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}
// Answers above 0 for a selected item, 0 for an unselected one and LB_ERR (-1) for a bad index, so
// test for > 0 and not just for nonzero.
int CListBox::GetSel(int index) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index)));
}
// The message takes the flag in wParam and the index in lParam, the reverse of this signature. It
// is for multiple-selection lists, where an index of -1 applies the flag to every item.
int CListBox::SetSel(int index, BOOL select) {
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index));
}
// A single-selection list answers LB_ERR here; use GetCurSel for those.
int CListBox::GetSelCount() const {
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}
// Writes at most capacity indexes to items and answers how many it wrote, so size the array from
// GetSelCount first. Single-selection lists answer LB_ERR.
int CListBox::GetSelItems(int capacity, int* items) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(capacity),
                                        reinterpret_cast<LPARAM>(items)));
}
// In a sorted list (LBS_SORT) the new item may land anywhere, so keep the returned index.
int CListBox::AddString(LPCSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, TextParam(text)));
}
int CListBox::InsertString(int index, LPCSTR text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}
int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
// The same rules as CComboBox::FindString: prefix match, case ignored, starting after start and
// wrapping.
int CListBox::FindString(int start, LPCSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), TextParam(text)));
}
int CListBox::FindStringExact(int start, LPCSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text)));
}
int CListBox::SelectString(int start, LPCSTR text) {
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), TextParam(text)));
}
// No size goes with the buffer: it needs GetTextLen(index) + 1 characters.
int CListBox::GetText(int index, LPSTR buffer) const {
    return static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
    ReadItemText(text, GetTextLen(index), [&](LPSTR buffer) { GetText(index, buffer); });
}
int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// As with the combo box, LB_ERR comes back as a pointer with all bits set, not as null.
void* CListBox::GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(GetItemData(index));
}
int CListBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}
int CListBox::GetTopIndex() const {
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int index) {
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
int CListBox::GetCaretIndex() const {
    return static_cast<int>(SendMessage(LB_GETCARETINDEX));
}
// With scroll FALSE the list scrolls until the item is fully visible; with TRUE, partly visible is
// enough.
int CListBox::SetCaretIndex(int index, BOOL scroll) {
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll));
}

// A CImageList owns the handle it holds, so a handle meant to outlive the object must be taken out
// with Detach first.
CImageList::~CImageList() {
    DeleteImageList();
}
BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    // Checked before the list is created: Attach would refuse the new handle and nobody would be
    // left to destroy it. A failed creation gives null, which Attach turns into FALSE.
    if (m_hImageList != nullptr)
        return FALSE;
    return Attach(ImageList_Create(width, height, flags, initial, grow));
}
BOOL CImageList::DeleteImageList() {
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach clears the member before the list is destroyed, so a second call, or the destructor,
    // finds null and does nothing.
    return ImageList_Destroy(Detach());
}
// On TRUE this object becomes the owner. On FALSE (a null list, or one already held) nothing
// changes and the caller still has to destroy its handle.
BOOL CImageList::Attach(HIMAGELIST list) {
    if (list == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}
// Gives the handle and the duty to destroy it to the caller; null when none was held.
HIMAGELIST CImageList::Detach() {
    return std::exchange(m_hImageList, nullptr);
}
int CImageList::GetImageCount() const {
    return ImageList_GetImageCount(m_hImageList);
}
BOOL CImageList::SetImageCount(UINT count) {
    return ImageList_SetImageCount(m_hImageList, count);
}
// The list copies the images, so the caller still owns both bitmaps. The bitmap's width sets how
// many are added: 64 pixels in a list of 16-pixel images adds 4. Answers the index of the first,
// or -1.
int CImageList::Add(CBitmap* image, CBitmap* mask) {
    return ImageList_Add(m_hImageList, image != nullptr ? static_cast<HBITMAP>(*image) : nullptr,
                         mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}
// Pixels of maskColour become the transparent part, so no mask bitmap is needed.
int CImageList::Add(CBitmap* image, COLORREF maskColour) {
    return ImageList_AddMasked(
        m_hImageList, image != nullptr ? static_cast<HBITMAP>(*image) : nullptr, maskColour);
}
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
    return ImageList_Replace(m_hImageList, index,
                             image != nullptr ? static_cast<HBITMAP>(*image) : nullptr,
                             mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}
// Later images move down by one, which changes the image numbers stored elsewhere; an index of -1
// removes all images.
BOOL CImageList::Remove(int index) {
    return ImageList_Remove(m_hImageList, index);
}
BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
    return ImageList_Draw(m_hImageList, index, dc != nullptr ? dc->m_hDC : nullptr, point.x,
                          point.y, style);
}
// Gives a wrapper for a handle someone else owns. Repeated calls with one handle give the same
// object as long as it still holds that handle.
CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (list == nullptr)
        return nullptr;
    auto& temporaries = TemporaryImageLists();
    auto found = temporaries.find(list);
    // A caller may have detached or destroyed the list through the wrapper, leaving it empty or
    // holding another handle; such an entry is not reused.
    if (found != temporaries.end() && found->second->m_hImageList == list)
        return found->second.get();
    auto made = std::make_unique<CImageList>();
    made->m_hImageList = list;
    // Taken before the move below, which leaves made null.
    CImageList* temporary = made.get();
    // A temporary never destroys the list it shows.
    if (found != temporaries.end())
        found->second->Detach();
    // Assigning over an old entry deletes its wrapper, which is why it was detached first.
    // Pointers handed out earlier for that entry are dead from here on.
    temporaries[list] = std::move(made);
    return temporary;
}

// For width and subItem, -1 means not given: the field stays out of the mask and the control uses
// its default. A width of 80 sets LVCF_WIDTH and cx = 80.
int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
    LVCOLUMNA made = {};
    made.mask = LVCF_TEXT | LVCF_FMT;
    // LVCOLUMNA also serves for reading, so its text pointer is not const; inserting only reads
    // the heading.
    made.pszText = const_cast<LPSTR>(heading);
    made.fmt = format;
    if (width != -1) {
        made.mask |= LVCF_WIDTH;
        made.cx = width;
    }
    if (subItem != -1) {
        made.mask |= LVCF_SUBITEM;
        made.iSubItem = subItem;
    }
    return InsertColumn(column, &made);
}
int CListCtrl::InsertColumn(int column, const LVCOLUMNA* column_) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                                        reinterpret_cast<LPARAM>(column_)));
}
BOOL CListCtrl::DeleteColumn(int column) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}
int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
    // Only the low 16 bits of the width are sent, so LVSCW_AUTOSIZE (-1) travels as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                                         MAKELPARAM(static_cast<WORD>(width), 0)));
}
// The caller fills in out->mask first, and for the heading also pszText and cchTextMax; the
// control writes just the fields asked for.
BOOL CListCtrl::GetColumn(int column, LVCOLUMNA* out) const {
    return static_cast<BOOL>(
        SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(out)));
}
// Answers the new item's index, or -1 on failure. A sorted list may place it elsewhere than iItem
// says, so use the answer in later calls.
int CListCtrl::InsertItem(const LVITEMA* item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
}
int CListCtrl::InsertItem(int index, LPCSTR text) {
    // The zeros are placeholders: with LVIF_TEXT alone in the mask, the control ignores state,
    // image and data.
    return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int index, LPCSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}
// The other item forms end here. A value counts only when its LVIF_ bit is in mask, so data, for
// example, is ignored without LVIF_PARAM.
int CListCtrl::InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image,
                          LPARAM data) {
    LVITEMA item = {};
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}
// Later items move down by one index, so delete several from the highest index to the lowest.
BOOL CListCtrl::DeleteItem(int item) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)));
}
BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}
int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
BOOL CListCtrl::GetItem(LVITEMA* item) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEMA* item) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}
// This message takes the item from wParam and needs just the subitem and the text, so neither mask
// nor iItem is set.
BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
    LVITEMA change = {};
    change.iSubItem = subItem;
    change.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item),
                                         reinterpret_cast<LPARAM>(&change)));
}
CString CListCtrl::GetItemText(int item, int subItem) const {
    // Grows the buffer until the text fits, as MFC does.
    for (int capacity = 256;; capacity *= 2) {
        // Each round starts with a fresh string, as the cut text of the round before is of no use.
        CString text;
        // GetBuffer(capacity) has a further place for the terminator, and cchTextMax counts it,
        // hence the + 1.
        const int length = GetItemText(item, subItem, text.GetBuffer(capacity), capacity + 1);
        text.ReleaseBuffer();
        // A length equal to capacity may be a cut text, so it is read again at double size: 255
        // characters return in the first round, 256 need the 512 round. The limit of 1048576 ends
        // the loop, and a longer text comes back cut.
        if (length < capacity || capacity >= (1 << 20))
            return text;
    }
}
// The capacity includes the terminator; the answer is the number of characters copied without it.
int CListCtrl::GetItemText(int item, int subItem, LPSTR buffer, int capacity) const {
    LVITEMA read = {};
    read.iSubItem = subItem;
    read.pszText = buffer;
    read.cchTextMax = capacity;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&read)));
}
// The mask names only LVIF_PARAM, so the item's text, image and state stay as they are.
BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    LVITEMA change = {};
    change.mask = LVIF_PARAM;
    change.iItem = item;
    change.lParam = static_cast<LPARAM>(data);
    return SetItem(&change);
}
// Gives 0 both for a failed read and for a stored 0, unlike the list box, which gives -1 on
// failure.
DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMA read = {};
    read.mask = LVIF_PARAM;
    read.iItem = item;
    return GetItem(&read) ? static_cast<DWORD_PTR>(read.lParam) : 0;
}
// Changes only the bits set in mask: state 0 with mask LVIS_SELECTED deselects and leaves the
// focus alone. An item of -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA change = {};
    change.state = state;
    change.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                                         reinterpret_cast<LPARAM>(&change)));
}
UINT CListCtrl::GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
}
// The search starts after item, which is itself left out, so -1 begins at the first one. Answers
// -1 when nothing matches.
int CListCtrl::GetNextItem(int item, int flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item),
                                        MAKELPARAM(static_cast<WORD>(flags), 0)));
}
UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}
// A POSITION here is the item index plus 1, so that item 0 differs from null: a first selected
// item 0 gives 1, and no selection (-1) gives null.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}
// Returns the item the position names and moves the position on. With items 2 and 5 selected,
// position 3 returns 2 and becomes 6; the next call returns 5 and sets null, which ends the loop.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    const int item = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    // The next item is looked up before this one is returned, so the caller may deselect the
    // returned item. Deleting it shifts the later indexes and makes the position wrong.
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}
int CListCtrl::GetSelectionMark() const {
    return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
}
int CListCtrl::SetSelectionMark(int item) {
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, item));
}
// The search begins after start, so -1 covers the list from its first item.
int CListCtrl::FindItem(const LVFINDINFOA* find, int start) const {
    return static_cast<int>(
        SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find)));
}
// Answers the item under a point in client coordinates, or -1. The flags tell which part was hit,
// and may be null if not wanted.
int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO info = {};
    info.pt = point;
    const int item = HitTest(&info);
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}
int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
// With partialOk nonzero, an item that already shows in part does not cause scrolling.
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
}
// The compare function receives the items' lParam values, not their indexes, with data as its
// third argument. SetItemData must therefore have given the items something to compare before
// sorting.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(
        SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
// The control gets just the handle, so a CImageList that owns it has to live as long as the
// control uses it. Answers a temporary wrapper for the previous list, or null if there was none.
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    const LRESULT previous =
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                    reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr));
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(previous));
}
CImageList* CListCtrl::GetImageList(int kind) const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind))));
}
// The list needs the focus before editing can start. The edit window belongs to the control and
// goes away when editing ends, so do not keep the pointer.
CEdit* CListCtrl::EditLabel(int item) {
    return static_cast<CEdit*>(CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(item)))));
}
CEdit* CListCtrl::GetEditControl() const {
    return static_cast<CEdit*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}
// A wParam of 0 replaces the whole extended style, so to add one bit pass GetExtendedStyle() with
// that bit set. Answers the previous style.
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    // The upper end goes in the low word and the lower in the high word: 0 to 100 is sent as
    // 0x00000064.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    const auto range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
    // The cast to SHORT brings the sign back: a lower end of -10 arrives as 0xFFF6 and would
    // otherwise read as 65526.
    lower = static_cast<SHORT>(HIWORD(range));
    upper = static_cast<SHORT>(LOWORD(range));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
// Sends 16 bits only: 70000 would arrive as 4464. Use SetPos32 for positions outside the short
// range.
int CSpinButtonCtrl::SetPos(int position) {
    return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0)));
}
// The position is in the low word and a nonzero high word reports an error. The answer is returned
// whole, so the caller has to separate the two.
int CSpinButtonCtrl::GetPos() const {
    return static_cast<int>(SendMessage(UDM_GETPOS));
}
int CSpinButtonCtrl::SetPos32(int position) {
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position));
}
// The error report has its own variable here, which leaves all 32 bits of the answer to the
// position.
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}
// Answers the previous buddy window. A null buddy is sent as a null handle.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(
        UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}
