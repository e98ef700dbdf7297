// The helpers the control classes share, and the registration of the control classes.
#include "platform/controls/ControlSupport.h"

#include <strings.h>

#include "platform/controls/CommonControls.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

// Carries reports from a control to its parent, reads a window's style, id, text and class, and
// ties each class name to its procedure. Reports are sent, not posted, so the parent's handler has
// run by the time a call returns. A control without a parent reports to nobody.
// RegisterStandardControlClasses has to run before the first control of these classes is created.
void NotifyParentCommand(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IdOf(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT CommonControlMessage(HWND window, WPARAM& font, UINT message, WPARAM wParam, LPARAM lParam,
                             FocusCodes focus) {
    switch (message) {
        case WM_SETFONT:
            font = wParam;
            return 0;
        case WM_GETFONT:
            return static_cast<LRESULT>(font);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const WORD code = message == WM_SETFOCUS ? focus.gained : focus.lost;
            // Without a code the message goes on to DefWindowProcA; with one, it ends at the
            // parent.
            if (code == 0)
                break;
            NotifyParentCommand(window, code);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR* header) {
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(IdOf(control));
    header->code = code;
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return 0;
    // The parent reads the caller's own header during this call, and its answer goes back to the
    // control.
    return SendMessageA(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
}

int IdOf(HWND window) {
    return GetDlgCtrlID(window);
}

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // One character more than the text, for the terminator: a text of 5 gets a buffer of 6 and is
    // cut back to 5 below.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string ClassOf(HWND window) {
    // Zeroed, so a failed call gives an empty name.
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

bool IsClass(HWND window, const char* className) {
    // Windows class names ignore case.
    return strcasecmp(ClassOf(window).c_str(), className) == 0;
}

}  // namespace controls

void RegisterStandardControlClasses() {
    // A local static is initialised once, so later calls register nothing.
    static const bool registered = [] {
        struct ClassEntry {
            const char* name;
            WNDPROC proc;
        };
        const ClassEntry entries[] = {
            {WC_BUTTONA, controls::ButtonProc},    {WC_EDITA, controls::EditProc},
            {WC_STATICA, controls::StaticProc},    {WC_COMBOBOXA, controls::ComboBoxProc},
            {WC_LISTBOXA, controls::ListBoxProc},  {WC_LISTVIEWA, controls::ListViewProc},
            {UPDOWN_CLASSA, controls::UpDownProc}, {WC_TABCONTROLA, controls::TabControlProc},
        };
        for (const ClassEntry& entry : entries) {
            WNDCLASSA windowClass = {};
            // CS_DBLCLKS is needed for double-click messages to arrive; CS_GLOBALCLASS lets other
            // modules in the process create these controls.
            windowClass.style = CS_DBLCLKS | CS_GLOBALCLASS;
            windowClass.lpfnWndProc = entry.proc;
            windowClass.lpszClassName = entry.name;
            // Another copy of the platform in the process may have registered it already; its
            // procedures serve as well as ours.
            RegisterClassA(&windowClass);
        }
        return true;
    }();
    (void)registered;
}
