// MFC's menu class over HMENU: menus of the resources, their pop-ups, the item operations the
// module calls, and TrackPopupMenu (answered headless by the popup-menu responder, which the
// dialog driver installs while it runs).
#pragma once

#include "platform/base/Types.h"
#include "platform/mfc/CString.h"
#include "platform/user/Handles.h"
#include "platform/user/Menu.h"

class CWnd;

class CMenu {
public:
    CMenu() = default;
    // Destroys the menu it still holds, as MFC's does.
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }  // NOLINT: as MFC's
    BOOL Attach(HMENU menu);
    HMENU Detach();
    // The temporary object of a menu no CMenu holds (never destroyed by it).
    static CMenu* FromHandle(HMENU menu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // The menu resource of that name or id in the resource module; FALSE when it holds none.
    BOOL LoadMenu(LPCSTR name);
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int position) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    int GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const;

    BOOL AppendMenu(UINT flags, UINT_PTR item = 0, LPCSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, LPCSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR item = 0, LPCSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);

    // With TPM_RETURNCMD the command picked (0 for none); else TRUE, the command having gone to
    // the window as WM_COMMAND unless TPM_NONOTIFY.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect = nullptr);
};
