// The part of the Windows API that loads menus from a module's resources: LoadMenu builds the
// HMENU of an RT_MENU template (standard or extended) with CreateMenu, CreatePopupMenu and
// AppendMenu, so the menu answers every menu call as one built in code does.
#pragma once

#include "platform/base/Types.h"
#include "platform/loader/Module.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/user/Handles.h"

// Null for a missing or malformed resource. The caller destroys the menu (DestroyMenu), unless
// it hands it to a window.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

namespace resources {
// A menu (CreateMenu) holding the template's items; popups become pop-up menus. Null when a
// menu call fails, with nothing left behind.
HMENU MenuFromTemplate(const MenuTemplate& menu);
}  // namespace resources
