// MFC's dialog data exchange: CDataExchange and the DDX_ routines that move member values to
// and from controls, and the DDV_ routines that validate them, with MFC's messages (shown with
// AfxMessageBox) when a value is refused. A refusal puts the focus on the control and makes
// UpdateData answer FALSE.
#pragma once

#include "platform/base/Types.h"
#include "platform/mfc/CString.h"
#include "platform/user/Handles.h"

class CWnd;

// What Fail throws; UpdateData catches it.
struct CDataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control of an id, remembered as the one later DDV_ routines and Fail refer to. A
    // missing control is a fault of the dialog: it is reported and the exchange fails.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange as failed: when saving, the last control gets the focus (an edit's
    // text selected).
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, short& value);
void DDX_Text(CDataExchange* exchange, int id, BYTE& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The index of the checked radio button of the group starting at `id` (-1: none).
void DDX_Radio(CDataExchange* exchange, int id, int& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBString(CDataExchange* exchange, int id, CString& value);
void DDX_LBStringExact(CDataExchange* exchange, int id, CString& value);
// Attaches (subclasses) a control object the first time.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum);
void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);
// Saving: refuses a longer text. Loading: limits the control's text to that length.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
