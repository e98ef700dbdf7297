// Building menus from templates: each level's items appended in order; an extended template's
// types and states become the same flags a standard template holds.
#include "platform/resources/MenuResources.h"

#include "platform/user/Menu.h"

namespace resources {
namespace {

// Turns a parsed menu template into live menu handles. LoadMenuA and LoadMenuW read the template
// and pass it to MenuFromTemplate, which fills a new menu level by level, each popup complete
// before it joins its parent. FlagsOf reduces both template layouts to the flags AppendMenuW
// takes. A failure at any depth returns false up the recursion, and each level destroys the menu
// it made on the way out.
UINT FlagsOf(const MenuTemplateItem& item, bool extended) {
    if (!extended)
        return item.flags & ~MF_POPUP;
    UINT flags = item.type & (MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RIGHTJUSTIFY);
    // MFS_GRAYED is made of two bits (0x3), so the whole mask is compared; a nonzero test would
    // also accept a state with just one of them.
    if ((item.state & MFS_GRAYED) == MFS_GRAYED)
        flags |= MF_GRAYED;
    if (item.state & MFS_CHECKED)
        flags |= MF_CHECKED;
    return flags;
}

bool Fill(HMENU menu, const std::vector<MenuTemplateItem>& items, bool extended) {
    for (const MenuTemplateItem& item : items) {
        if (item.separator) {
            if (!AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
                return false;
            continue;
        }
        const UINT flags = FlagsOf(item, extended);
        if (item.popup) {
            HMENU popup = CreatePopupMenu();
            if (!popup)
                return false;
            if (!Fill(popup, item.items, extended) ||
                !AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                             item.text.c_str())) {
                // Until AppendMenuW succeeds the popup belongs to no menu, so it is destroyed
                // here; once attached, it goes when its parent is destroyed.
                DestroyMenu(popup);
                return false;
            }
        } else if (!AppendMenuW(menu, flags | MF_STRING, item.id, item.text.c_str())) {
            return false;
        }
        // The item is looked up by its command id, so this has to come after the append.
        if (extended && (item.state & MFS_DEFAULT) && !item.popup)
            SetMenuDefaultItem(menu, item.id, FALSE);
    }
    return true;
}

}  // namespace

HMENU MenuFromTemplate(const MenuTemplate& menu) {
    HMENU made = CreateMenu();
    if (!made)
        return nullptr;
    if (!Fill(made, menu.items, menu.extended)) {
        DestroyMenu(made);
        return nullptr;
    }
    return made;
}

}  // namespace resources

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    std::optional<resources::MenuTemplate> menu = resources::LoadMenuTemplate(instance, name);
    return menu ? resources::MenuFromTemplate(*menu) : nullptr;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    std::optional<resources::MenuTemplate> menu = resources::LoadMenuTemplate(instance, name);
    return menu ? resources::MenuFromTemplate(*menu) : nullptr;
}
