// CMenu over the window layer's menus.
#include "platform/mfc/Menu.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/mfc/AppModule.h"
#include "platform/mfc/Wnd.h"
#include "platform/resources/MenuResources.h"
#include "platform/resources/Resources.h"

namespace {

// Wraps menu handles in CMenu objects, whose item operations go to the window layer's functions of
// the same name. An object filled through Attach owns its handle, and its destructor destroys the
// menu unless Detach has taken the handle out. Sub-menus come instead as temporary objects from
// FromHandle, kept in the map below, so a handle yields the same pointer for as long as its menu
// exists. Temporaries whose menu is gone are dropped at the next FromHandle call with a non-null
// handle.
std::map<HMENU, std::unique_ptr<CMenu>>& TemporaryMenus() {
    static std::map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

}  // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

// Refusing null is what turns a failed create or load into FALSE; refusing a second handle keeps
// the held one from being lost undestroyed.
BOOL CMenu::Attach(HMENU menu) {
    if (menu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    return std::exchange(m_hMenu, nullptr);
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (menu == nullptr)
        return nullptr;
    auto& temporaries = TemporaryMenus();
    // Drop the temporaries of menus destroyed since.
    for (auto at = temporaries.begin(); at != temporaries.end();) {
        if (!::IsMenu(at->first)) {
            // The handle is taken out first because erasing deletes the CMenu, whose destructor
            // would otherwise call DestroyMenu on a dead handle.
            at->second->Detach();
            at = temporaries.erase(at);
        } else {
            ++at;
        }
    }
    auto found = temporaries.find(menu);
    if (found != temporaries.end())
        return found->second.get();
    auto made = std::make_unique<CMenu>();
    made->m_hMenu = menu;
    CMenu* temporary = made.get();
    temporaries.emplace(menu, std::move(made));
    return temporary;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCSTR name) {
    // Checked before loading, since Attach would refuse the new menu and leave it without an
    // owner.
    if (m_hMenu != nullptr)
        return FALSE;
    return Attach(::LoadMenuA(AfxGetResourceHandle(), name));
}

BOOL CMenu::LoadMenu(UINT id) {
    // The id travels as a pointer holding a 16-bit number, so higher bits are dropped: 0x10064
    // loads menu 0x64.
    return LoadMenu(MAKEINTRESOURCEA(static_cast<WORD>(id)));
}

BOOL CMenu::DestroyMenu() {
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach empties the object first, so a second call or the destructor finds null and does
    // nothing.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

UINT CMenu::GetMenuItemCount() const {
    // A failure result of -1 comes out as 0xFFFFFFFF, not as 0.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    return ::GetMenuState(m_hMenu, item, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    // Called without a buffer to measure the text; the second call passes length + 1 to make room
    // for the terminating null.
    const int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}

int CMenu::GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const {
    return ::GetMenuStringA(m_hMenu, item, buffer, size, flags);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, LPCSTR text) {
    return ::AppendMenuA(m_hMenu, flags, item, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    return ::InsertMenuA(m_hMenu, position, flags, item, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    return ::ModifyMenuA(m_hMenu, position, flags, item, text);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    return ::RemoveMenu(m_hMenu, position, flags);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    return ::DeleteMenu(m_hMenu, position, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check));
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window != nullptr ? window->m_hWnd : nullptr,
                            rect);
}
