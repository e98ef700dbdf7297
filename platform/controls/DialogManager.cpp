// The dialog manager: dialog windows made from templates with their controls, the default
// dialog procedure, EndDialog, and modal dialogs handed to the dialog driver. The state of
// every dialog is one table for the process, as the dialog class's procedure may come from
// another copy of the platform than the caller's.
#include <algorithm>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/DialogDriver.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/StandardControls.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace {

// The base units of MS Sans Serif 8 (and MS Shell Dlg 8) at 96 dots per inch.
constexpr LONG kBaseUnitX = 6;
constexpr LONG kBaseUnitY = 13;

// One record per dialog, made at WM_NCCREATE and dropped at WM_NCDESTROY by DefDlgProcA. A pointer
// to it must not be kept across a call that can run the dialog procedure or the driver, since
// either may destroy the dialog; the code below calls Find again after such calls.
struct DialogState {
    DLGPROC proc = nullptr;
    DialogInfo info;
    WORD defaultId = 0;  // 0: the first BS_DEFPUSHBUTTON
    HFONT font = nullptr;
    // True just for a font CreateFromTemplate made itself. A font handed in by WM_SETFONT stays
    // the sender's to delete.
    bool ownsFont = false;
    // The creation number, by which GetModelessDialogs sorts.
    unsigned long long order = 0;
};

// Travels from CreateFromTemplate to DefDlgProcA as the window's creation parameter. It lives on
// the creator's stack, so it may be read during WM_NCCREATE but not kept.
struct DialogCreation {
    DLGPROC proc;
    bool modal;
    int templateId;
};

// The static reference keeps the result of the lookup by name, so the lookup runs once.
controls::StateTable<DialogState>& Dialogs() {
    static controls::StateTable<DialogState>& table =
        controls::TableOf<DialogState>("controls.Dialog");
    return table;
}

// The counter sits in a process slot, so dialogs made through different copies of the platform are
// numbered in one sequence. It is raised before use: a fresh counter gives 1 first.
unsigned long long NextOrder() {
    static unsigned long long& counter = *static_cast<unsigned long long*>(process_slots::Slot(
        "controls.DialogOrder", []() -> void* { return new unsigned long long(0); }));
    return ++counter;
}

// For these messages the dialog procedure's return value is itself the answer, such as a brush for
// the colour messages or the focus choice for WM_INITDIALOG. For the others a nonzero return just
// says "handled", and DefDlgProcA takes the answer from DWLP_MSGRESULT.
bool ProcAnswersDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return true;
        default:
            return false;
    }
}

// An id set by DM_SETDEFID wins; otherwise the direct children are searched in sibling order, and
// 0 means no default button. The button type is a number in the low style bits, not a flag, so it
// is masked and compared whole: BS_AUTOCHECKBOX is 3 and would pass a plain bit test for
// BS_DEFPUSHBUTTON, which is 1.
WORD DefaultButtonOf(HWND dialog, const DialogState& state) {
    if (state.defaultId != 0)
        return state.defaultId;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (controls::IsClass(child, WC_BUTTONA) &&
            (controls::StyleOf(child) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return static_cast<WORD>(GetDlgCtrlID(child));
    }
    return 0;
}

// Switches a button between plain and default push button. Any other type is left alone, so naming
// a check box or group box as the default does not turn it into a push button.
void RestyleButton(HWND dialog, int id, DWORD type) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr || !controls::IsClass(button, WC_BUTTONA))
        return;
    const DWORD current = controls::StyleOf(button) & BS_TYPEMASK;
    if (current == BS_PUSHBUTTON || current == BS_DEFPUSHBUTTON)
        SendMessageA(button, BM_SETSTYLE, type, TRUE);
}

// Null when the template names no face or no size; the dialog then keeps going without a font of
// its own. Otherwise the caller owns the result. For 8 points the height is (8 * 96 + 36) / 72 =
// 804 / 72 = 11, passed as -11; the 36 is half the divisor and rounds to the nearest pixel.
HFONT MakeFont(const DialogTemplate& dialogTemplate) {
    if (dialogTemplate.faceName.empty() || dialogTemplate.pointSize == 0)
        return nullptr;
    // Points to pixels at 96 dots per inch, as a negative (character) height.
    const int height = -((static_cast<int>(dialogTemplate.pointSize) * 96 + 36) / 72);
    // A weight of 0 in the template means none was given, so normal weight (400) is used.
    return CreateFontA(height, 0, 0, 0, dialogTemplate.weight != 0 ? dialogTemplate.weight : 400,
                       dialogTemplate.italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                       dialogTemplate.faceName.c_str());
}

// Dialog units to pixels: a quarter of the base width across, an eighth of the base height down.
// The far edges are scaled from x + width, not the width alone, so that neighbours meet exactly.
// With x 7 and width 7, left is 42 / 4 = 10 and right 84 / 4 = 21, which is where an item at x 14
// starts; scaling the width alone would end at 20.
RECT ToPixels(short x, short y, short width, short height) {
    return RECT{x * kBaseUnitX / 4, y * kBaseUnitY / 8, (x + width) * kBaseUnitX / 4,
                (y + height) * kBaseUnitY / 8};
}

// Builds the dialog in the order programs rely on: hidden window, font, controls, WM_INITDIALOG,
// focus, and showing last. Returns null for a null template, when the window or one of its
// controls cannot be made, or when the dialog is destroyed during WM_INITDIALOG.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                        DLGPROC proc, LPARAM param, bool modal) {
    if (dialogTemplate == nullptr)
        return nullptr;
    RegisterStandardControlClasses();
    // The static initialiser registers the dialog class on the first call only. DefDlgProcA is its
    // window procedure and passes messages on to each dialog's own procedure; the extra window
    // bytes hold DWLP_MSGRESULT, which it writes.
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
        windowClass.lpfnWndProc = DefDlgProcA;
        windowClass.cbWndExtra = DLGWINDOWEXTRA;
        windowClass.lpszClassName = WC_DIALOG;
        RegisterClassA(&windowClass);
        return true;
    }();
    (void)registered;

    const DWORD style = dialogTemplate->style;
    RECT place =
        ToPixels(dialogTemplate->x, dialogTemplate->y, dialogTemplate->cx, dialogTemplate->cy);
    // Template coordinates count from the parent's client area, but a window that is not a child
    // is placed in screen coordinates, so the parent's origin is added. A child dialog is already
    // relative to its parent, and DS_ABSALIGN says the template holds screen coordinates.
    if (parent != nullptr && !(style & WS_CHILD) && !(style & DS_ABSALIGN)) {
        POINT origin = {0, 0};
        ClientToScreen(parent, &origin);
        place.left += origin.x;
        place.right += origin.x;
        place.top += origin.y;
        place.bottom += origin.y;
    }
    DialogCreation creation = {proc, modal, dialogTemplate->id};
    // WS_VISIBLE is held back, so the dialog is not seen before its controls exist and
    // WM_INITDIALOG has run.
    HWND dialog =
        CreateWindowExA(dialogTemplate->exStyle, WC_DIALOG, dialogTemplate->title.c_str(),
                        style & ~WS_VISIBLE, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, parent, nullptr, instance, &creation);
    if (dialog == nullptr)
        return nullptr;

    HFONT font = (style & DS_SETFONT) ? MakeFont(*dialogTemplate) : nullptr;
    // Recorded as owned before WM_SETFONT is sent: the handler then finds the same handle and
    // neither deletes the font nor gives up its ownership.
    if (DialogState* state = Dialogs().Find(dialog)) {
        state->font = font;
        state->ownsFont = font != nullptr;
    }
    if (font != nullptr)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const DialogItemTemplate& item : dialogTemplate->items) {
        const RECT at = ToPixels(item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExA(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, at.left,
            at.top, at.right - at.left, at.bottom - at.top, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (control == nullptr) {
            // A control that cannot be made fails the dialog, as on Windows.
            DestroyWindow(dialog);
            return nullptr;
        }
        if (font != nullptr)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    // With no starting control this is the first tab stop. It tests each control's own WS_VISIBLE,
    // so it works while the dialog is still hidden.
    HWND firstStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT setFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstStop), param);
    // The dialog procedure may have destroyed the dialog in WM_INITDIALOG.
    if (!IsWindow(dialog))
        return nullptr;
    // A nonzero answer asks for the default focus; zero means the procedure has set the focus
    // itself and it must stay there.
    if (setFocus != 0 && firstStop != nullptr && IsWindow(firstStop))
        SetFocus(firstStop);
    // EndDialog may have been called during WM_INITDIALOG. Showing the dialog then would be wrong,
    // and for a modeless one WM_SHOWWINDOW would also clear the ended flag.
    DialogState* state = Dialogs().Find(dialog);
    const bool ended = state != nullptr && state->info.ended;
    if ((style & WS_VISIBLE) && !ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// The result points at the caller's `loaded`, which must outlive its use. A template that fails to
// load becomes null, which CreateFromTemplate answers with a null dialog.
const DialogTemplate* FindTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate& loaded) {
    return LoadDialogTemplate(instance, name, &loaded) ? &loaded : nullptr;
}

}  // namespace

// The dialog's own procedure is offered each message first, and the defaults below run only if it
// returns 0. WM_NCCREATE is the exception, as it makes the state that holds that procedure.
// Messages that arrive before the state exists or after it is dropped go straight to
// DefWindowProcA.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The creation parameter is read as a DialogCreation, so code that creates a window of
        // this class directly must pass null or that type. With null the dialog has no procedure
        // and runs on the defaults alone.
        const auto* creation = create != nullptr
                                   ? static_cast<const DialogCreation*>(create->lpCreateParams)
                                   : nullptr;
        DialogState& state = Dialogs().Make(dialog);
        state.order = NextOrder();
        if (creation != nullptr) {
            state.proc = creation->proc;
            state.info.modal = creation->modal;
            state.info.templateId = creation->templateId;
        }
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    DialogState* state = Dialogs().Find(dialog);
    if (state == nullptr)
        return DefWindowProcA(dialog, message, wParam, lParam);
    if (state->proc != nullptr) {
        // Cleared so that a procedure returning TRUE without setting a result answers 0, not the
        // value left by an earlier message.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = state->proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the dialog, which drops the state, so the old pointer
        // cannot be used again.
        state = Dialogs().Find(dialog);
        if (handled != 0) {
            if (ProcAnswersDirectly(message))
                return handled;
            return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
        }
        // The dialog went away while its procedure ran, so no default applies; only WM_NCDESTROY
        // is still passed on.
        if (state == nullptr)
            return message == WM_NCDESTROY ? DefWindowProcA(dialog, message, wParam, lParam) : 0;
    }
    switch (message) {
        // Closing counts as pressing Cancel and does not destroy anything itself: the dialog's
        // procedure must act on IDCANCEL. A disabled Cancel button blocks closing, while a dialog
        // without one still gets the command, with a null control handle.
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (cancel != nullptr && !IsWindowEnabled(cancel))
                return 0;
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case DM_GETDEFID: {
            const WORD id = DefaultButtonOf(dialog, *state);
            return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
        }
        case DM_SETDEFID: {
            // Read before defaultId is overwritten, since DefaultButtonOf prefers that field. If
            // button 1 is the default by style and 2 is set, 1 becomes a plain button and 2 the
            // default one.
            const WORD previous = DefaultButtonOf(dialog, *state);
            state->defaultId = static_cast<WORD>(wParam);
            if (previous != 0 && previous != state->defaultId)
                RestyleButton(dialog, previous, BS_PUSHBUTTON);
            RestyleButton(dialog, state->defaultId, BS_DEFPUSHBUTTON);
            return TRUE;
        }
        case WM_SETFONT:
            if (state->ownsFont && state->font != reinterpret_cast<HFONT>(wParam)) {
                DeleteObject(state->font);
                state->ownsFont = false;
            }
            state->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case WM_SHOWWINDOW:
            // A modeless dialog shown again after EndDialog is a dialog in use again.
            if (wParam != 0 && !state->info.modal)
                state->info.ended = false;
            return DefWindowProcA(dialog, message, wParam, lParam);
        case WM_NCDESTROY: {
            if (state->ownsFont)
                DeleteObject(state->font);
            // Read before Drop, after which the state must not be used. EndDialog has already told
            // the driver about an ended dialog, so just one destroyed without it is reported here,
            // as cancelled.
            const bool wasEnded = state->info.ended;
            Dialogs().Drop(dialog);
            if (!wasEnded) {
                if (std::shared_ptr<DialogDriver> driver = GetDialogDriver())
                    driver->DialogEnded(dialog, IDCANCEL);
            }
            return DefWindowProcA(dialog, message, wParam, lParam);
        }
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param) {
    return CreateFromTemplate(instance, dialogTemplate, parent, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param) {
    DialogTemplate loaded;
    return CreateDialogIndirectParamA(instance, FindTemplate(instance, templateName, loaded),
                                      parent, proc, param);
}

// Returns EndDialog's result, IDCANCEL if the dialog was destroyed while it ran, or -1 if it could
// not be made.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param) {
    // The owner is the top-level window of the parent; it stays disabled while the dialog runs.
    HWND owner = parent != nullptr ? GetAncestor(parent, GA_ROOT) : nullptr;
    // An owner that was already disabled, say by an outer modal dialog, is left alone here and so
    // is not enabled too early below.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    HWND dialog = CreateFromTemplate(instance, dialogTemplate, owner, proc, param, true);
    INT_PTR result = -1;
    if (dialog != nullptr) {
        // A modal dialog is shown even if its template lacks WS_VISIBLE, unless it ended during
        // WM_INITDIALOG.
        DialogState* state = Dialogs().Find(dialog);
        if (state != nullptr && !state->info.ended)
            ShowWindow(dialog, SW_SHOWNORMAL);
        RunModalDialog(dialog);
        state = Dialogs().Find(dialog);
        result = state != nullptr ? state->info.result : IDCANCEL;
    }
    // The owner is enabled before the dialog is destroyed, so that it can take the activation
    // back; a disabled owner would lose it to another window.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (dialog != nullptr && IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param) {
    DialogTemplate loaded;
    return DialogBoxIndirectParamA(instance, FindTemplate(instance, templateName, loaded), parent,
                                   proc, param);
}

// Destroys nothing. A modal dialog is marked as ended, which lets RunModalDialog return and
// DialogBoxIndirectParamA read the result and destroy the window. A modeless one is hidden and
// keeps its state until its owner destroys it. A second call replaces the result, but the driver
// is told only once.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = Dialogs().Find(dialog);
    if (state == nullptr)
        return FALSE;
    const bool wasEnded = state->info.ended;
    state->info.ended = true;
    state->info.result = result;
    if (!state->info.modal)
        ShowWindow(dialog, SW_HIDE);
    if (!wasEnded) {
        if (std::shared_ptr<DialogDriver> driver = GetDialogDriver())
            driver->DialogEnded(dialog, result);
    }
    return TRUE;
}

// The same scaling as ToPixels, with the fixed base units whatever font the dialog has: {0, 0, 50,
// 14} becomes {0, 0, 75, 22}. A window that is not a dialog fails and leaves the rectangle as it
// was.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    if (rect == nullptr || Dialogs().Find(dialog) == nullptr)
        return FALSE;
    rect->left = rect->left * kBaseUnitX / 4;
    rect->right = rect->right * kBaseUnitX / 4;
    rect->top = rect->top * kBaseUnitY / 8;
    rect->bottom = rect->bottom * kBaseUnitY / 8;
    return TRUE;
}

LONG GetDialogBaseUnits() {
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(kBaseUnitX), static_cast<WORD>(kBaseUnitY)));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr)
        return FALSE;
    SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing control reads as 0, the same as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button == nullptr ? 0 : static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0));
}

// Ids in the range without a control are skipped, and FALSE means none had one. A `check` outside
// the range clears all the buttons in it.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    bool found = false;
    for (int id = first; id <= last; ++id) {
        HWND button = GetDlgItem(dialog, id);
        if (button == nullptr)
            continue;
        found = true;
        SendMessageA(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return found ? TRUE : FALSE;
}

// A group runs from the nearest sibling with WS_GROUP, at or before the control, up to the next
// one that has it. The walk wraps within the group; a group of one returns the control itself.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (control == nullptr)
        return GetWindow(dialog, GW_CHILD);
    std::vector<HWND> group;
    HWND first = control;
    while (!(controls::StyleOf(first) & WS_GROUP)) {
        HWND before = GetWindow(first, GW_HWNDPREV);
        if (before == nullptr)
            break;
        first = before;
    }
    for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (controls::StyleOf(sibling) & WS_GROUP))
            break;
        group.push_back(sibling);
    }
    const auto at = std::find(group.begin(), group.end(), control);
    if (at == group.end() || group.size() < 2)
        return control;
    const std::size_t index = static_cast<std::size_t>(at - group.begin());
    // The size is added before subtracting because the index is unsigned: from index 0 of 3,
    // backwards gives (0 + 3 - 1) % 3 = 2.
    const std::size_t next =
        previous ? (index + group.size() - 1) % group.size() : (index + 1) % group.size();
    return group[next];
}

// Walks the direct children that are visible, enabled tab stops, wrapping at both ends; null if
// there are none. A control that is null or no tab stop itself, such as a label, yields the first
// stop, or the last one when going backwards.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = controls::StyleOf(child);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), control);
    if (at == stops.end())
        return previous ? stops.back() : stops.front();
    const std::size_t index = static_cast<std::size_t>(at - stops.begin());
    return previous ? stops[(index + stops.size() - 1) % stops.size()]
                    : stops[(index + 1) % stops.size()];
}

// Copies the information out, so it does not follow later changes. With a null `info` it just
// tells whether the window is a dialog.
bool GetDialogInfo(HWND dialog, DialogInfo* info) {
    DialogState* state = Dialogs().Find(dialog);
    if (state == nullptr)
        return false;
    if (info != nullptr)
        *info = state->info;
    return true;
}

// Writes the oldest dialogs up to `capacity` but returns the full count, hidden and ended ones
// included. With 5 dialogs and room for 3 it writes 3 and returns 5, so a caller can ask with
// capacity 0 first and then size its array.
std::size_t GetModelessDialogs(HWND* dialogs, std::size_t capacity) {
    std::vector<std::pair<unsigned long long, HWND>> found;
    Dialogs().ForEach([&found](HWND dialog, const DialogState& state) {
        if (!state.info.modal)
            found.emplace_back(state.order, dialog);
    });
    std::sort(found.begin(), found.end());
    const std::size_t count = std::min(found.size(), capacity);
    for (std::size_t i = 0; i < count; ++i)
        dialogs[i] = found[i].second;
    return found.size();
}
