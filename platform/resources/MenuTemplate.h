// Menu templates of a module's resources (RT_MENU, in both Windows layouts: the standard one
// and the extended one of MENUEX), read into a tree of items. LoadMenu builds its HMENU from
// this; tests read a module's menus through it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/loader/Module.h"
#include "platform/user/MenuFlags.h"

namespace resources {

struct MenuTemplateItem {
    std::u16string text;
    UINT id = 0;  // command id (popups of a standard template have none)
    // Standard templates: the MF_* flags (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP,
    // MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP; MF_END is consumed). Extended templates: 0.
    UINT flags = 0;
    // Extended templates: the MFT_* type, MFS_* state and a popup's help id.
    UINT type = 0;
    UINT state = 0;
    DWORD helpId = 0;
    bool popup = false;
    bool separator = false;
    std::vector<MenuTemplateItem> items;  // a popup's items
};

struct MenuTemplate {
    bool extended = false;
    DWORD helpId = 0;
    std::vector<MenuTemplateItem> items;
};

// False (with a reason) for bytes that are not a whole menu template; never reads past them.
bool ParseMenuTemplate(const BYTE* bytes, size_t size, MenuTemplate& menu, std::string* reason);
// The RT_MENU resource `name` of the module (MAKEINTRESOURCE ids, "#id" or a name).
std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCSTR name);
std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCWSTR name);

}  // namespace resources
