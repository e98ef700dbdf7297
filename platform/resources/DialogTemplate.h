// Dialog templates of a module's resources (RT_DIALOG, in Windows' DLGTEMPLATE layout of
// DIALOG or DLGTEMPLATEEX of DIALOGEX), read into the dialog's frame and its controls.
// Places and sizes stay in dialog units: the dialog manager converts them with the base
// units of the template's font (x * baseX / 4, y * baseY / 8), as MapDialogRect does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/loader/Module.h"

namespace resources {

// The predefined control classes, named in templates by these atoms.
inline constexpr WORD kClassAtomButton = 0x0080;
inline constexpr WORD kClassAtomEdit = 0x0081;
inline constexpr WORD kClassAtomStatic = 0x0082;
inline constexpr WORD kClassAtomListBox = 0x0083;
inline constexpr WORD kClassAtomScrollBar = 0x0084;
inline constexpr WORD kClassAtomComboBox = 0x0085;

// The dialog style bits that change the template's layout.
inline constexpr DWORD kDialogStyleSetFont = 0x40;  // DS_SETFONT: the font follows the title

// A name that is either a number (a resource id or an atom) or a text, as templates hold
// menus, classes and control texts.
struct TemplateName {
    bool isNumber = false;
    WORD number = 0;
    std::u16string text;
    bool Empty() const { return !isNumber && text.empty(); }
};

struct DialogControl {
    DWORD id = 0;  // 16 bits in DIALOG templates (IDC_STATIC is 0xFFFF), 32 in DIALOGEX
    // The class: className holds its name ("Button", "Edit", "Static", "ListBox",
    // "ScrollBar", "ComboBox" for the atoms, which classAtom keeps; else the text, such as
    // "SysListView32" or "msctls_updown32", and classAtom 0).
    std::u16string className;
    WORD classAtom = 0;
    // The text, or a resource id (an ICON control's icon) when text.isNumber.
    TemplateName text;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE and the control's own bits
    DWORD exStyle = 0;
    DWORD helpId = 0;  // DIALOGEX only
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    std::vector<BYTE> creationData;  // passed to the control's WM_CREATE
};

struct DialogTemplate {
    bool extended = false;  // DLGTEMPLATEEX
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;       // empty: no menu
    TemplateName className;  // empty: the dialog class
    std::u16string caption;
    // Present when the style has DS_SETFONT (or DS_SHELLFONT).
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;  // DIALOGEX only
    bool italic = false;
    BYTE charset = 0;
    std::u16string faceName;
    std::vector<DialogControl> controls;
};

// False (with a reason) for bytes that are not a whole dialog template; never reads past them.
bool ParseDialogTemplate(const BYTE* bytes, size_t size, DialogTemplate& dialog,
                         std::string* reason);
// The RT_DIALOG resource `name` of the module (MAKEINTRESOURCE ids, "#id" or a name).
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCWSTR name);

}  // namespace resources
