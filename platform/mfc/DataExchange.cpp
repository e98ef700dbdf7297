// Dialog data exchange and validation.
#include "platform/mfc/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <strings.h>

#include "platform/controls/Dialogs.h"
#include "platform/controls/StandardControls.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace {

// MFC's texts for refused values.
constexpr const char* kParseInt = "Please enter an integer.";
constexpr const char* kParseUInt = "Please enter a positive integer.";
constexpr const char* kParseReal = "Please enter a number.";
constexpr const char* kParseByte = "Please enter an integer between 0 and 255.";
// The limits come in as text, so one wording serves integers of every width.
std::string IntRange(const std::string& lowest, const std::string& highest) {
    return "Please enter an integer between " + lowest + " and " + highest + ".";
}
std::string RealRange(const std::string& lowest, const std::string& highest) {
    return "Please enter a number between " + lowest + " and " + highest + ".";
}
std::string StringSize(int count) {
    return "Please enter no more than " + std::to_string(count) + " characters.";
}

// The box is shown before Fail moves the focus, so the focus lands on the control once the user
// has closed the message. Fail throws on every path, which is what makes noreturn true; callers
// rely on it to skip the assignment after a refusal.
[[noreturn]] void Refuse(CDataExchange* exchange, const std::string& text) {
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    exchange->Fail();
}

std::string TextOf(HWND control) {
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    return text.str();
}

// Sets a control's text only when it differs, so an unchanged value sends no notification.
void SetTextIfChanged(HWND control, const char* text) {
    if (TextOf(control) != text)
        SetWindowTextA(control, text);
}

bool OnlySpaceFrom(const char* at) {
    while (*at == ' ' || *at == '\t')
        ++at;
    return *at == '\0';
}

// The whole text as one number read by `convert` (a strtoll or strtod), blanks around it
// allowed; false when anything else stands there or the number is out of range.
template <typename Number, typename Convert>
bool ParseWhole(const std::string& text, Number& value, Convert convert) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    // Empty or all-blank text is refused here, so an empty edit never reads as 0.
    if (*start == '\0')
        return false;
    char* end = nullptr;
    // The strto functions report overflow through errno but do not clear it on success; without
    // this reset an older error would refuse a good number.
    errno = 0;
    value = convert(start, &end);
    // For " 12 " the conversion stops at the last blank and passes. "12a" stops at the a and is
    // refused, "abc" leaves end at start, and twenty nines set ERANGE. The value is written even
    // when the result is false, so callers parse into a local.
    return errno == 0 && end != start && OnlySpaceFrom(end);
}

// A whole decimal integer in the range of long long.
bool ParseInteger(const std::string& text, long long& value) {
    return ParseWhole(text, value,
                      [](const char* at, char** end) { return std::strtoll(at, end, 10); });
}

// Whatever strtod reads is accepted, including exponents: "1e3" gives 1000.
bool ParseReal(const std::string& text, double& value) {
    return ParseWhole(text, value, [](const char* at, char** end) { return std::strtod(at, end); });
}

// Every integer width is parsed as long long and checked before narrowing. For a BYTE, "300" is
// seen as 300 and refused; casting first would have turned it into 44. A refusal leaves the
// caller's variable as it was.
template <typename Integer>
void ExchangeInteger(CDataExchange* exchange, int id, Integer& value, long long lowest,
                     long long highest, const char* refusal) {
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(TextOf(control), parsed) || parsed < lowest || parsed > highest)
            Refuse(exchange, refusal);
        value = static_cast<Integer>(parsed);
    } else {
        // A BYTE promotes to int in to_string, so 65 is shown as "65" and not as a letter.
        SetTextIfChanged(control, std::to_string(value).c_str());
    }
}

// Digits are significant digits, not decimals. With FLT_DIG, which is 6, the float 0.1 widened to
// 0.100000001490116 is still shown as "0.1". At most 15 digits are asked for here, so sign, point
// and exponent fit the buffer easily.
std::string RealText(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*g", digits, value);
    return text;
}

void ExchangeReal(CDataExchange* exchange, int id, double& value, int digits) {
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(TextOf(control), parsed))
            Refuse(exchange, kParseReal);
        value = parsed;
    } else {
        SetTextIfChanged(control, RealText(value, digits).c_str());
    }
}

// Whether a validation applies: only when saving, after the control it checks was prepared.
bool Validating(const CDataExchange* exchange) {
    return exchange->m_bSaveAndValidate && exchange->m_hWndLastControl != nullptr;
}

// A number the control keeps, read with one message's result and set by another's wParam.
void ExchangeByMessages(CDataExchange* exchange, int id, int& value, UINT get, UINT set) {
    HWND control = exchange->PrepareCtrl(id);
    // A list without a selection answers -1, which is stored as such; sent back as wParam, -1
    // clears the selection again, so "nothing chosen" survives a round trip.
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageA(control, get, 0, 0));
    else
        SendMessageA(control, set, static_cast<WPARAM>(value), 0);
}

// Window class names ignore case, hence the comparison does too.
bool IsClassOf(HWND control, const char* className) {
    char name[64] = {};
    GetClassNameA(control, name, sizeof(name));
    return strcasecmp(name, className) == 0;
}

}  // namespace

// Records the control that later validations and Fail will act on, so a DDV call has to follow the
// DDX call of its own control before another one is prepared. When the control is missing the
// record is cleared, so that no earlier control is blamed, and the exchange ends by exception.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (control == nullptr) {
        std::fprintf(stderr, "data exchange: the dialog has no control %d\n", id);
        m_hWndLastControl = nullptr;
        throw CDataExchangeFailure{};
    }
    m_hWndLastControl = control;
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Has to come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// Focus moves only when saving, since loading has no user entry to correct. IsWindow covers a
// control destroyed in the meantime, for instance while the message box was open. In an edit the
// whole text is selected, so typing replaces the refused entry. The exception is thrown in either
// direction and unwinds the rest of the exchange.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr && IsWindow(m_hWndLastControl)) {
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CDataExchangeFailure{};
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        SetTextIfChanged(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    ExchangeInteger(exchange, id, value, INT32_MIN, INT32_MAX, kParseInt);
}

// Parsing as signed 64-bit lets "-5" be seen as negative and refused, where an unsigned conversion
// would wrap it; 4294967295 still fits.
void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
    ExchangeInteger(exchange, id, value, 0, UINT32_MAX, kParseUInt);
}

void DDX_Text(CDataExchange* exchange, int id, long& value) {
    // The module's long is Windows' 32-bit one in range.
    ExchangeInteger(exchange, id, value, INT32_MIN, INT32_MAX, kParseInt);
}

void DDX_Text(CDataExchange* exchange, int id, short& value) {
    ExchangeInteger(exchange, id, value, INT16_MIN, INT16_MAX, kParseInt);
}

void DDX_Text(CDataExchange* exchange, int id, BYTE& value) {
    ExchangeInteger(exchange, id, value, 0, 255, kParseByte);
}

// The write back also runs when loading, where it changes nothing: float to double and back is
// exact. After a refusal the exception skips it.
void DDX_Text(CDataExchange* exchange, int id, float& value) {
    double wide = static_cast<double>(value);
    ExchangeReal(exchange, id, wide, FLT_DIG);
    value = static_cast<float>(wide);
}

void DDX_Text(CDataExchange* exchange, int id, double& value) {
    ExchangeReal(exchange, id, value, DBL_DIG);
}

// The state is passed through unchanged, so a three-state box can also give and take 2,
// BST_INDETERMINATE.
void DDX_Check(CDataExchange* exchange, int id, int& value) {
    ExchangeByMessages(exchange, id, value, BM_GETCHECK, BM_SETCHECK);
}

// The id names the group's first button, and the value is the position among the group's radio
// buttons, or -1 when none is checked. The group is found by walking the following siblings, so it
// depends on the dialog's control order, not on ids.
void DDX_Radio(CDataExchange* exchange, int id, int& value) {
    HWND first = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = first; button != nullptr; button = GetWindow(button, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE));
        // The first button normally carries WS_GROUP itself, so it is exempt; the next control
        // with the style begins another group.
        if (button != first && (style & WS_GROUP))
            break;
        const DWORD type = style & BS_TYPEMASK;
        // Other controls inside the group are passed over without using up an index: radio, label,
        // radio gives 0 and 1. The class is tested as well because the low style bits mean
        // something else outside the button class.
        if (!IsClassOf(button, WC_BUTTONA) ||
            (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
            continue;
        if (exchange->m_bSaveAndValidate) {
            if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            // Each radio button is set or cleared explicitly, as BM_SETCHECK does not uncheck its
            // neighbours. A value of -1 clears them all.
            SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
    ExchangeByMessages(exchange, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

namespace {

// The find message decides how an entry is matched when loading. With CB_FINDSTRING a prefix is
// enough: "Re" can select "Red", and saving then returns "Red". The exact form demands the whole
// text; both ignore case.
void ExchangeComboText(CDataExchange* exchange, int id, CString& value, UINT find) {
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // The edit's text, or for a drop-down list the selected entry.
        CWnd::FromHandle(control)->GetWindowText(value);
        return;
    }
    // Starting at -1 searches from the first entry.
    const LRESULT found = SendMessageA(control, find, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(value.str().c_str()));
    if (found != CB_ERR) {
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        return;
    }
    // Not an entry: the edit shows the text (a drop-down list ignores it).
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
    if ((style & CBS_KINDMASK) != CBS_DROPDOWNLIST)
        SetTextIfChanged(control, value);
}

void ExchangeListText(CDataExchange* exchange, int id, CString& value, UINT find) {
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        const LRESULT index = SendMessageA(control, LB_GETCURSEL, 0, 0);
        // Emptied before the check, so no selection yields an empty string instead of the previous
        // value.
        value.Empty();
        if (index == LB_ERR)
            return;
        const LRESULT length = SendMessageA(control, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        // LB_GETTEXTLEN leaves out the terminating null, for which GetBuffer adds room.
        // ReleaseBuffer must follow, to set the string's length from the text the list box wrote.
        char* buffer = value.GetBuffer(static_cast<int>(length));
        SendMessageA(control, LB_GETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(buffer));
        value.ReleaseBuffer();
        return;
    }
    const LRESULT found = SendMessageA(control, find, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(value.str().c_str()));
    // A list box has no edit to show unmatched text, so a value that is not an entry clears the
    // selection.
    SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(found == LB_ERR ? -1 : found), 0);
}

}  // namespace

void DDX_CBString(CDataExchange* exchange, int id, CString& value) {
    ExchangeComboText(exchange, id, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value) {
    ExchangeComboText(exchange, id, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index) {
    ExchangeByMessages(exchange, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* exchange, int id, CString& value) {
    ExchangeListText(exchange, id, value, LB_FINDSTRING);
}

void DDX_LBStringExact(CDataExchange* exchange, int id, CString& value) {
    ExchangeListText(exchange, id, value, LB_FINDSTRINGEXACT);
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // The exchange runs again for each load and save, but attaching is needed once. On this path
    // PrepareCtrl is not called either, so the last control stays the one prepared before.
    if (control.m_hWnd != nullptr)
        return;
    HWND window = exchange->PrepareCtrl(id);
    // Subclassing fails when the window cannot take this object. The throw bypasses Fail, so
    // neither a message box nor a focus change occurs.
    if (!control.SubclassWindow(window)) {
        std::fprintf(stderr, "data exchange: control %d already has an object\n", id);
        throw CDataExchangeFailure{};
    }
}

namespace {

// Validation refuses a value outside [minimum, maximum] with the range in the control's words.
template <typename Integer>
void RefuseOutside(CDataExchange* exchange, Integer value, Integer minimum, Integer maximum) {
    // Both limits are themselves allowed. The preceding DDX call has already stored the value, so
    // with limits 0 and 100 an entered 150 is in the caller's variable when the refusal throws.
    if (Validating(exchange) && (value < minimum || value > maximum))
        Refuse(exchange, IntRange(std::to_string(minimum), std::to_string(maximum)));
}

// The limits are printed with the same digits as the control's text, so the message matches what
// the user sees.
void RefuseOutsideReal(CDataExchange* exchange, double value, double minimum, double maximum,
                       int digits) {
    if (Validating(exchange) && (value < minimum || value > maximum))
        Refuse(exchange, RealRange(RealText(minimum, digits), RealText(maximum, digits)));
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
    RefuseOutside(exchange, value, minimum, maximum);
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum) {
    RefuseOutside(exchange, value, minimum, maximum);
}

void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum) {
    RefuseOutside(exchange, value, minimum, maximum);
}

void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum) {
    RefuseOutside(exchange, value, minimum, maximum);
}

// A float widens to a double exactly, so the comparison is the float's own.
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum) {
    RefuseOutsideReal(exchange, static_cast<double>(value), static_cast<double>(minimum),
                      static_cast<double>(maximum), FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum) {
    RefuseOutsideReal(exchange, value, minimum, maximum, DBL_DIG);
}

// Unlike the range checks this acts in both directions: loading sets the control's typing limit,
// saving checks the length, which also catches longer text put there by program. Exactly count
// characters pass.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count) {
    HWND control = exchange->m_hWndLastControl;
    if (control == nullptr)
        return;
    if (exchange->m_bSaveAndValidate) {
        if (value.GetLength() > count)
            Refuse(exchange, StringSize(count));
        return;
    }
    // A combo box takes its limit through its own message and applies it to its inner edit;
    // EM_LIMITTEXT is meant for edit controls.
    if (IsClassOf(control, WC_COMBOBOXA))
        SendMessageA(control, CB_LIMITTEXT, static_cast<WPARAM>(count), 0);
    else
        SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}
