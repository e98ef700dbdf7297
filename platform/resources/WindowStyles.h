// The style and id names of windows, dialogs, controls and extended menus, with Windows'
// values, in the #define form resource scripts read (the resource compiler defines
// RC_INVOKED). C++ code takes the same names from the platform's user-interface headers;
// a test keeps both forms equal.
#pragma once

#ifdef RC_INVOKED

// Window styles
#define WS_OVERLAPPED 0
// The window kind sits in the top two bits: WS_POPUP is bit 31, WS_CHILD bit 30, and WS_OVERLAPPED
// is 0, the absence of both, so it cannot be tested with a bitwise and.
#define WS_POPUP 0x80000000
#define WS_CHILD 0x40000000
#define WS_MINIMIZE 0x20000000
#define WS_VISIBLE 0x10000000
#define WS_DISABLED 0x8000000
#define WS_CLIPSIBLINGS 0x4000000
#define WS_CLIPCHILDREN 0x2000000
#define WS_MAXIMIZE 0x1000000
// Not a bit of its own: 0xC00000 is WS_BORDER (0x800000) with WS_DLGFRAME (0x400000). A test for a
// caption must compare both bits, since a plain border already makes the masked value nonzero.
#define WS_CAPTION 0xC00000
#define WS_BORDER 0x800000
#define WS_DLGFRAME 0x400000
#define WS_VSCROLL 0x200000
#define WS_HSCROLL 0x100000
#define WS_SYSMENU 0x80000
#define WS_THICKFRAME 0x40000
// WS_GROUP and WS_TABSTOP have the same values as WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. The
// window decides the reading: on a dialog's control the bits steer keyboard navigation, on a
// captioned window they add the title bar buttons.
#define WS_GROUP 0x20000
#define WS_TABSTOP 0x10000
#define WS_MINIMIZEBOX 0x20000
#define WS_MAXIMIZEBOX 0x10000
// The sum of WS_CAPTION 0xC00000, WS_SYSMENU 0x80000, WS_THICKFRAME 0x40000, WS_MINIMIZEBOX
// 0x20000 and WS_MAXIMIZEBOX 0x10000.
#define WS_OVERLAPPEDWINDOW 0xCF0000
// WS_POPUP, WS_BORDER and WS_SYSMENU. The WS_DLGFRAME half of the caption is absent, so WS_CAPTION
// must be added for the window menu to show.
#define WS_POPUPWINDOW 0x80880000
#define WS_CHILDWINDOW 0x40000000

// Extended window styles
#define WS_EX_DLGMODALFRAME 1
#define WS_EX_NOPARENTNOTIFY 4
#define WS_EX_TOPMOST 8
#define WS_EX_ACCEPTFILES 0x10
#define WS_EX_TRANSPARENT 0x20
#define WS_EX_TOOLWINDOW 0x80
#define WS_EX_WINDOWEDGE 0x100
#define WS_EX_CLIENTEDGE 0x200
#define WS_EX_CONTEXTHELP 0x400
#define WS_EX_RIGHT 0x1000
#define WS_EX_CONTROLPARENT 0x10000
#define WS_EX_STATICEDGE 0x20000
#define WS_EX_APPWINDOW 0x40000

// Dialog styles
#define DS_ABSALIGN 1
#define DS_SYSMODAL 2
#define DS_3DLOOK 4
#define DS_FIXEDSYS 8
#define DS_NOFAILCREATE 0x10
#define DS_LOCALEDIT 0x20
#define DS_SETFONT 0x40
#define DS_MODALFRAME 0x80
#define DS_NOIDLEMSG 0x100
#define DS_SETFOREGROUND 0x200
#define DS_CONTROL 0x400
#define DS_CENTER 0x800
#define DS_CENTERMOUSE 0x1000
#define DS_CONTEXTHELP 0x2000
// DS_SETFONT (0x40) with DS_FIXEDSYS (8), so a test for either of those also matches a dialog with
// this style.
#define DS_SHELLFONT 0x48

// Edit control styles
#define ES_LEFT 0
#define ES_CENTER 1
#define ES_RIGHT 2
#define ES_MULTILINE 4
#define ES_UPPERCASE 8
#define ES_LOWERCASE 0x10
#define ES_PASSWORD 0x20
#define ES_AUTOVSCROLL 0x40
#define ES_AUTOHSCROLL 0x80
#define ES_NOHIDESEL 0x100
#define ES_OEMCONVERT 0x400
#define ES_READONLY 0x800
#define ES_WANTRETURN 0x1000
#define ES_NUMBER 0x2000

// Button styles
#define BS_PUSHBUTTON 0
// The values up to BS_OWNERDRAW are numbers in one field, not flags: BS_AUTOCHECKBOX is 3, which
// is not BS_DEFPUSHBUTTON combined with BS_CHECKBOX. Mask with BS_TYPEMASK, then compare, and give
// a button just one of them.
#define BS_DEFPUSHBUTTON 1
#define BS_CHECKBOX 2
#define BS_AUTOCHECKBOX 3
#define BS_RADIOBUTTON 4
#define BS_3STATE 5
#define BS_AUTO3STATE 6
#define BS_GROUPBOX 7
#define BS_USERBUTTON 8
#define BS_AUTORADIOBUTTON 9
#define BS_PUSHBOX 0xA
#define BS_OWNERDRAW 0xB
#define BS_TYPEMASK 0xF
#define BS_LEFTTEXT 0x20
#define BS_TEXT 0
#define BS_ICON 0x40
#define BS_BITMAP 0x80
#define BS_LEFT 0x100
#define BS_RIGHT 0x200
// Both horizontal bits together, 0x100 and 0x200, mean centred; BS_VCENTER does the same with
// BS_TOP and BS_BOTTOM.
#define BS_CENTER 0x300
#define BS_TOP 0x400
#define BS_BOTTOM 0x800
#define BS_VCENTER 0xC00
#define BS_PUSHLIKE 0x1000
#define BS_MULTILINE 0x2000
#define BS_NOTIFY 0x4000
#define BS_FLAT 0x8000

// Static control styles
#define SS_LEFT 0
#define SS_CENTER 1
#define SS_RIGHT 2
#define SS_ICON 3
#define SS_BLACKRECT 4
#define SS_GRAYRECT 5
#define SS_WHITERECT 6
#define SS_BLACKFRAME 7
#define SS_GRAYFRAME 8
#define SS_WHITEFRAME 9
#define SS_USERITEM 0xA
#define SS_SIMPLE 0xB
#define SS_LEFTNOWORDWRAP 0xC
#define SS_OWNERDRAW 0xD
#define SS_BITMAP 0xE
#define SS_ENHMETAFILE 0xF
#define SS_ETCHEDHORZ 0x10
#define SS_ETCHEDVERT 0x11
#define SS_ETCHEDFRAME 0x12
// The static types run past 0xF, up to SS_ETCHEDFRAME at 0x12, so this mask is five bits wide
// where the button mask has four.
#define SS_TYPEMASK 0x1F
#define SS_NOPREFIX 0x80
#define SS_NOTIFY 0x100
#define SS_CENTERIMAGE 0x200
#define SS_RIGHTJUST 0x400
#define SS_REALSIZEIMAGE 0x800
#define SS_SUNKEN 0x1000
#define SS_ENDELLIPSIS 0x4000
#define SS_PATHELLIPSIS 0x8000
// The ellipsis styles form a two-bit field: 0xC000 is its third value, not a request for both
// SS_ENDELLIPSIS and SS_PATHELLIPSIS.
#define SS_WORDELLIPSIS 0xC000

// Combo box styles
#define CBS_SIMPLE 1
#define CBS_DROPDOWN 2
// The combo box kind is a number in the low two bits, so 3 is a third kind and not CBS_SIMPLE
// together with CBS_DROPDOWN.
#define CBS_DROPDOWNLIST 3
#define CBS_OWNERDRAWFIXED 0x10
#define CBS_OWNERDRAWVARIABLE 0x20
#define CBS_AUTOHSCROLL 0x40
#define CBS_OEMCONVERT 0x80
#define CBS_SORT 0x100
#define CBS_HASSTRINGS 0x200
#define CBS_NOINTEGRALHEIGHT 0x400
#define CBS_DISABLENOSCROLL 0x800
#define CBS_UPPERCASE 0x2000
#define CBS_LOWERCASE 0x4000

// List box styles
#define LBS_NOTIFY 1
#define LBS_SORT 2
#define LBS_NOREDRAW 4
#define LBS_MULTIPLESEL 8
#define LBS_OWNERDRAWFIXED 0x10
#define LBS_OWNERDRAWVARIABLE 0x20
#define LBS_HASSTRINGS 0x40
#define LBS_USETABSTOPS 0x80
#define LBS_NOINTEGRALHEIGHT 0x100
#define LBS_MULTICOLUMN 0x200
#define LBS_WANTKEYBOARDINPUT 0x400
#define LBS_EXTENDEDSEL 0x800
#define LBS_DISABLENOSCROLL 0x1000
#define LBS_NODATA 0x2000
#define LBS_NOSEL 0x4000
// LBS_NOTIFY (1) and LBS_SORT (2) with the window styles WS_VSCROLL (0x200000) and WS_BORDER
// (0x800000).
#define LBS_STANDARD 0xA00003

// Scroll bar styles
#define SBS_HORZ 0
#define SBS_VERT 1
#define SBS_TOPALIGN 2
// Shares its value with SBS_TOPALIGN; SBS_HORZ or SBS_VERT settles which edge is meant. The bottom
// and right pair works alike.
#define SBS_LEFTALIGN 2
#define SBS_BOTTOMALIGN 4
#define SBS_RIGHTALIGN 4
#define SBS_SIZEBOX 8
#define SBS_SIZEGRIP 0x10

// List view styles
#define LVS_ICON 0
#define LVS_REPORT 1
#define LVS_SMALLICON 2
#define LVS_LIST 3
#define LVS_TYPEMASK 3
#define LVS_SINGLESEL 4
#define LVS_SHOWSELALWAYS 8
#define LVS_SORTASCENDING 0x10
#define LVS_SORTDESCENDING 0x20
#define LVS_SHAREIMAGELISTS 0x40
#define LVS_NOLABELWRAP 0x80
#define LVS_AUTOARRANGE 0x100
#define LVS_EDITLABELS 0x200
#define LVS_OWNERDRAWFIXED 0x400
#define LVS_ALIGNTOP 0
#define LVS_ALIGNLEFT 0x800
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Up-down control styles
#define UDS_WRAP 1
#define UDS_SETBUDDYINT 2
#define UDS_ALIGNRIGHT 4
#define UDS_ALIGNLEFT 8
#define UDS_AUTOBUDDY 0x10
#define UDS_ARROWKEYS 0x20
#define UDS_HORZ 0x40
#define UDS_NOTHOUSANDS 0x80
#define UDS_HOTTRACK 0x100

// Extended menu item types and states
#define MFT_STRING 0
#define MFT_BITMAP 4
#define MFT_MENUBARBREAK 0x20
#define MFT_MENUBREAK 0x40
#define MFT_OWNERDRAW 0x100
#define MFT_RADIOCHECK 0x200
#define MFT_SEPARATOR 0x800
#define MFT_RIGHTORDER 0x2000
#define MFT_RIGHTJUSTIFY 0x4000
#define MFS_ENABLED 0
#define MFS_UNCHECKED 0
#define MFS_UNHILITE 0
#define MFS_GRAYED 3
// The same value as MFS_GRAYED: an extended menu item has no state that is disabled but not drawn
// gray.
#define MFS_DISABLED 3
#define MFS_CHECKED 8
#define MFS_HILITE 0x80
#define MFS_DEFAULT 0x1000

// Dialog command ids
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

// The id of controls that are never addressed.
#define IDC_STATIC (-1)

#endif  // RC_INVOKED
