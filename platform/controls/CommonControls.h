// The part of the common controls the module's dialogs use: the notification header, the list
// view (report and icon views: columns, items, sub-items, item data, states, label editing), the
// up-down control and image lists, with Windows' names and values.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/user/Handles.h"

// Gives both sides of a control conversation one set of numbers and structures to agree on. A
// window steers a control by sending it a message, often with a structure whose mask says which
// fields count. The control answers its parent with WM_NOTIFY, whose lParam points at a structure
// that begins with NMHDR. The receiver reads the code in that header first and only then casts to
// the larger structure that belongs to the code. There is nothing here but constants and plain
// data, so the rules rest on both sides using them alike.
inline constexpr const char* WC_LISTVIEWA = "SysListView32";
inline constexpr const char* UPDOWN_CLASSA = "msctls_updown32";

// The header every WM_NOTIFY carries.
struct NMHDR {
    // controls::NotifyParent fills these three fields just before it sends, so a sender sets only
    // what follows the header.
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// Notification codes common to the controls (negative numbers carried in a UINT).
inline constexpr UINT NM_FIRST = 0u;
// The subtraction wraps, as unsigned arithmetic may: 0u - 2u is 0xFFFFFFFE, which reads as -2 in a
// signed int. Compare these codes as UINT.
inline constexpr UINT NM_CLICK = NM_FIRST - 2u;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3u;
inline constexpr UINT NM_RETURN = NM_FIRST - 4u;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5u;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6u;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7u;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8u;

// Image lists: a handle to a row of same-sized pictures.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// A flag to be joined with one of the depths below, which are bits per pixel: ILC_COLOR24 is 0x18,
// or 24, and with a mask it becomes 0x19.
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

// List views.
inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
// The four views are numbers in two bits, not flags: LVS_LIST (3) contains the bits of both
// LVS_REPORT (1) and LVS_SMALLICON (2). Mask the style with this and compare for equality;
// LVS_ICON is 0 and cannot be found by a bit test.
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_NOLABELWRAP = 0x0080;
inline constexpr DWORD LVS_AUTOARRANGE = 0x0100;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
// Zero, so it is simply the absence of LVS_ALIGNLEFT and cannot be tested as a bit.
inline constexpr DWORD LVS_ALIGNTOP = 0x0000;
inline constexpr DWORD LVS_ALIGNLEFT = 0x0800;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles travel by LVM_SETEXTENDEDLISTVIEWSTYLE, not in the window's style, and their
// bits overlap the plain ones: 0x0004 is LVS_EX_CHECKBOXES here but LVS_SINGLESEL there.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
// The A ending marks messages whose structures carry char text.
inline constexpr UINT LVM_GETITEMA = LVM_FIRST + 5;
inline constexpr UINT LVM_SETITEMA = LVM_FIRST + 6;
inline constexpr UINT LVM_INSERTITEMA = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_FINDITEMA = LVM_FIRST + 13;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_EDITLABELA = LVM_FIRST + 23;
inline constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
inline constexpr UINT LVM_GETCOLUMNA = LVM_FIRST + 25;
inline constexpr UINT LVM_SETCOLUMNA = LVM_FIRST + 26;
inline constexpr UINT LVM_INSERTCOLUMNA = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_GETITEMTEXTA = LVM_FIRST + 45;
inline constexpr UINT LVM_SETITEMTEXTA = LVM_FIRST + 46;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;

// Bits for LVITEMA's mask. LVIF_TEXT | LVIF_PARAM, 0x0005, makes pszText and lParam count and
// leaves the other masked fields alone.
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;

// The two conditions below have the same values as LVIS_FOCUSED and LVIS_SELECTED; zero sets no
// condition, so every item qualifies.
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;

// These are numbers that pick one image list, not bits to be joined.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

// Chooses what a search compares: lParam with this flag, psz with the two that follow.
inline constexpr UINT LVFI_PARAM = 0x0001;
inline constexpr UINT LVFI_STRING = 0x0002;
inline constexpr UINT LVFI_PARTIAL = 0x0008;

// Bits for LVCOLUMNA's mask, which do not match the item bits: 0x0001 means the format here but
// the text in LVIF_TEXT.
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
// Holds two bits, 0x0006, so a hit on the icon or on the label passes an & test, while an equality
// test would miss either one alone.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL;

struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    // Names the bits of state that count. With stateMask LVIS_SELECTED and state 0 an item is
    // deselected and its focus bit stays as it was.
    UINT stateMask;
    // Text to read when setting an item, but the caller's own buffer of cchTextMax characters when
    // getting one.
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEMA = LVITEMA*;

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
using LPLVCOLUMNA = LVCOLUMNA*;

struct LVFINDINFOA {
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
};

struct LVHITTESTINFO {
    // The caller fills in the point; the fields after it carry the answer.
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

// The order of two items' data for LVM_SORTITEMS: negative, 0 or positive.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortData);

// The ranges of codes lie apart so that one switch can serve several controls: LVN_COLUMNCLICK is
// -108 as a signed number, while the common codes above end at -8.
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0u;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1u;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2u;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3u;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4u;
inline constexpr UINT LVN_BEGINLABELEDITA = LVN_FIRST - 5u;
inline constexpr UINT LVN_ENDLABELEDITA = LVN_FIRST - 6u;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8u;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14u;
inline constexpr UINT LVN_BEGINLABELEDIT = LVN_BEGINLABELEDITA;
inline constexpr UINT LVN_ENDLABELEDIT = LVN_ENDLABELEDITA;

// The change, insertion, deletion and column-click notifications.
struct NMLISTVIEW {
    // Must stay first, because the lParam of WM_NOTIFY is handed over as a pointer to the header
    // and cast to this type.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // The state bits after and before the change. An item has just been selected when
    // LVIS_SELECTED is set here and clear in uOldState.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE of a list view.
struct NMITEMACTIVATE {
    // The fields down to lParam repeat NMLISTVIEW in the same order; keep the two alike.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// The label-editing notifications: pszText is null when the edit was cancelled.
struct NMLVDISPINFOA {
    NMHDR hdr;
    LVITEMA item;
};

// Up-down controls.
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// Counted from 0x0400, which is WM_USER. The plain range and position messages carry 16-bit
// numbers; the ones ending in 32 carry full ints.
inline constexpr UINT UDM_SETRANGE = 0x0400 + 101;
inline constexpr UINT UDM_GETRANGE = 0x0400 + 102;
inline constexpr UINT UDM_SETPOS = 0x0400 + 103;
inline constexpr UINT UDM_GETPOS = 0x0400 + 104;
inline constexpr UINT UDM_SETBUDDY = 0x0400 + 105;
inline constexpr UINT UDM_GETBUDDY = 0x0400 + 106;
inline constexpr UINT UDM_SETRANGE32 = 0x0400 + 111;
inline constexpr UINT UDM_GETRANGE32 = 0x0400 + 112;
inline constexpr UINT UDM_SETPOS32 = 0x0400 + 113;
inline constexpr UINT UDM_GETPOS32 = 0x0400 + 114;

inline constexpr UINT UDN_FIRST = 0u - 721u;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1u;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    // The change about to be made to iPos, sent before it happens so that the parent can refuse
    // it.
    int iDelta;
};

// Tab controls (the page selector of property sheets).
inline constexpr const char* WC_TABCONTROLA = "SysTabControl32";

inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;

inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
// Not the value of LVIF_PARAM, which is 0x0004, so item masks of tabs and list views cannot be
// exchanged.
inline constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// TCN_SELCHANGE comes to -551 as a signed number, clear of the list view's and the up-down
// control's codes.
inline constexpr UINT TCN_FIRST = 0u - 550u;
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1u;
// Answer TRUE to keep the current tab.
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2u;
