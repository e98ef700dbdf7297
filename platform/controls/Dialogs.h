// The part of the Windows dialog manager the module's dialogs use, headless: dialogs made from a
// template (the dialog window and its controls, WM_INITDIALOG, the default dialog procedure),
// modal dialogs run by the dialog driver until EndDialog, modeless dialogs that stay until they
// are destroyed, and the check-box and radio-button helpers. The item helpers that only look up
// children (GetDlgItem, SetDlgItemTextA, ...) are the window layer's.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"
#include "platform/user/Handles.h"
#include "platform/user/MessageBox.h"  // IDOK, IDCANCEL and the other command ids of dialogs

struct DialogTemplate;

// The class of dialog windows, as Windows names it.
inline constexpr const char* WC_DIALOG = "#32770";

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_3DLOOK = 0x04;
inline constexpr DWORD DS_FIXEDSYS = 0x08;
inline constexpr DWORD DS_NOFAILCREATE = 0x10;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;
inline constexpr DWORD DS_SETFOREGROUND = 0x200;
inline constexpr DWORD DS_CONTROL = 0x400;
inline constexpr DWORD DS_CENTER = 0x800;
inline constexpr DWORD DS_CENTERMOUSE = 0x1000;
inline constexpr DWORD DS_CONTEXTHELP = 0x2000;
inline constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Default-button messages and the mark DM_GETDEFID answers with.
inline constexpr UINT DM_GETDEFID = 0x0400;
inline constexpr UINT DM_SETDEFID = 0x0401;
inline constexpr WORD DC_HASDEFID = 0x534B;

// The dialog's own window data: the answer of a handled message (SetWindowLongPtr).
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DLGWINDOWEXTRA = 30;

// A dialog procedure answers TRUE for a message it handled (WM_INITDIALOG: TRUE to let the
// dialog manager set the focus), FALSE to leave it to the default dialog procedure.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Creates a modeless dialog: the window, its controls, WM_SETFONT and WM_INITDIALOG (param in
// lParam), shown when the template has WS_VISIBLE. Null when the template or a control class is
// unknown. Named templates are found in the instance's resources (MAKEINTRESOURCE ids too).
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param);
// Creates a modal dialog, disables its owner, hands it to the dialog driver until EndDialog,
// destroys it and answers EndDialog's result; -1 when it could not be created.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param);
// Ends a dialog with a result: a modal one leaves its loop and is destroyed, a modeless one is
// hidden and stays (only DestroyWindow ends it).
BOOL EndDialog(HWND dialog, INT_PTR result);

// The default dialog procedure: calls the dialog's procedure, then handles WM_CLOSE (as
// IDCANCEL), DM_GETDEFID and DM_SETDEFID, and the rest as DefWindowProcA.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units to pixels, by the dialog's font (MS Sans Serif 8 at 96 dots per inch: 6 x 13).
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

// Buttons by id.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// The next (or previous) control of the group a control is in, wrapping inside the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// What the dialog manager knows of a dialog it made, for the driver; false for other windows.
struct DialogInfo {
    int templateId = 0;  // 0 for a template given without an id
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};
bool GetDialogInfo(HWND dialog, DialogInfo* info);
// The modeless dialogs alive now, in creation order.
std::size_t GetModelessDialogs(HWND* dialogs, std::size_t capacity);
