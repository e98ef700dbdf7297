// Dialog templates of a module's resources (RT_DIALOG, in Windows' DLGTEMPLATE layout of
// DIALOG or DLGTEMPLATEEX of DIALOGEX), read into the dialog's frame and its controls, with
// texts in the ANSI code page as the dialog manager creates windows with them. Places and
// sizes stay in dialog units: the dialog manager converts them with the base units of the
// template's font (x * baseX / 4, y * baseY / 8), as MapDialogRect does.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/loader/Module.h"

struct DialogItemTemplate {
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE and the control's own bits, as the script gave them
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;  // 16 bits in DIALOG templates (IDC_STATIC is 0xFFFF), 32 in DIALOGEX
    // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" for the predefined classes
    // (classAtom keeps the atom, 0x80 to 0x85), else the name as written, e.g. "SysListView32".
    std::string className;
    std::string text;
    WORD classAtom = 0;
    // A text given as a resource id (an ICON control's icon): textId, and text stays empty.
    bool textIsId = false;
    WORD textId = 0;
    DWORD helpId = 0;                // DIALOGEX only
    std::vector<BYTE> creationData;  // handed to the control's WM_CREATE
};

struct DialogTemplate {
    WORD id = 0;  // the resource id when loaded by number, else 0
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    // Menu and class: empty for none (the dialog class), "#n" for a resource id or atom.
    std::string title, className, menu;
    // The font, when the style has DS_SETFONT (or DS_SHELLFONT); weight and italic come with
    // DIALOGEX only.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
    bool extended = false;  // read from a DLGTEMPLATEEX
    DWORD helpId = 0;
};

// False (with a reason) for bytes that are not a whole dialog template; never reads past them.
bool ParseDialogTemplate(const BYTE* bytes, size_t size, DialogTemplate* out, std::string* reason);
// The RT_DIALOG resource `name` of the module (MAKEINTRESOURCE ids, "#id" or a name); false
// when it is missing or malformed.
bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out);
bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate* out);

namespace resources {

// The predefined control classes, named in templates by these atoms.
inline constexpr WORD kClassAtomButton = 0x0080;
inline constexpr WORD kClassAtomEdit = 0x0081;
inline constexpr WORD kClassAtomStatic = 0x0082;
inline constexpr WORD kClassAtomListBox = 0x0083;
inline constexpr WORD kClassAtomScrollBar = 0x0084;
inline constexpr WORD kClassAtomComboBox = 0x0085;

// The dialog style bit that changes the template's layout: the font follows the title.
inline constexpr DWORD kDialogStyleSetFont = 0x40;

}  // namespace resources
