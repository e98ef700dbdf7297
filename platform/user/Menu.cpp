// Menus: one table of menus for the process, items kept in order with their type, state, id,
// sub-menu and text, and the pop-up responder that stands in for the person choosing.
#include "platform/user/Menu.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTable.h"

namespace {

// Keeps menus in a process-wide table keyed by issued handles, each an ordered list of items that
// name their sub-menus by handle. The narrow and wide functions share templates and store text as
// UTF-16. Most calls that act on an item go through Locate, which takes a position in the given
// menu or searches for a command through its sub-menus too. TrackPopupMenu lets the owner prepare
// the menu, flattens it into a request, asks the installed responder for a choice, and returns the
// checked answer or sends it as WM_COMMAND.
constexpr UINT kTypeBits = MF_SEPARATOR | MF_POPUP | MF_BITMAP | MF_OWNERDRAW | MFT_RADIOCHECK |
                           MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// Serves both as the answer for failure or no item and, in the append calls, as a position past
// the end.
constexpr UINT kNoItem = static_cast<UINT>(-1);

// The sub-menu is held by handle and may be destroyed separately, so code that follows it looks
// the handle up again. For owner-drawn items, data may hold the value passed in place of the text.
struct Item {
    UINT type = 0;   // MF_SEPARATOR, MF_POPUP, MFT_RADIOCHECK, ...
    UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
    UINT id = 0;
    HMENU subMenu = nullptr;
    std::u16string text;
    ULONG_PTR data = 0;
};

struct MenuObject {
    bool popup = false;
    std::vector<Item> items;
};

struct MenuState {
    std::unordered_map<HMENU, std::shared_ptr<MenuObject>> menus;
    ULONG_PTR nextHandle = 0x30000;
    PopupMenuResponder responder;
};

MenuState& Menus() {
    static MenuState* state = static_cast<MenuState*>(
        process_slots::Slot("user.menus", []() -> void* { return new MenuState(); }));
    return *state;
}

// Sets the error for an unknown handle. Code that merely probes uses IsMenu or the table itself,
// which leave the last error alone. The shared pointer keeps a menu's items usable even if it is
// destroyed during the call.
std::shared_ptr<MenuObject> Find(HMENU menu) {
    const auto& menus = Menus().menus;
    const auto found = menus.find(menu);
    if (found == menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return found->second;
}

// Handles go up by 4 from 0x30000 and are not reissued after a menu is destroyed.
HMENU Make(bool popup) {
    auto& state = Menus();
    const auto handle = reinterpret_cast<HMENU>(state.nextHandle);
    state.nextHandle += 4;
    auto menu = std::make_shared<MenuObject>();
    menu->popup = popup;
    state.menus.emplace(handle, std::move(menu));
    return handle;
}

// Where an item is: its menu and position.
struct Place {
    std::shared_ptr<MenuObject> menu;
    size_t index = 0;
    // The reference is good until items are inserted into or removed from that menu, since either
    // can move them.
    Item& item() const { return menu->items[index]; }
};

// By command, depth first through sub-menus (a menu reached twice is searched once).
bool FindCommand(const std::shared_ptr<MenuObject>& menu, UINT id, Place& place, int depth) {
    // The depth limit ends the search when a menu contains itself, directly or through others.
    if (depth > 32)
        return false;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const Item& item = menu->items[i];
        // An item that opens a sub-menu is entered but not compared with the id, so it can be
        // reached by position and not by command.
        if ((item.type & MF_POPUP) != 0) {
            // Searched directly rather than through Find, so a sub-menu already destroyed is
            // passed over without setting an error.
            const auto& menus = Menus().menus;
            const auto sub = menus.find(item.subMenu);
            if (sub != menus.end() && FindCommand(sub->second, id, place, depth + 1))
                return true;
            continue;
        }
        if (item.id == id) {
            // The place names the menu that really holds the item, which may be a sub-menu of the
            // one asked about.
            place = Place{menu, i};
            return true;
        }
    }
    return false;
}

// Sets the error on each failure, so callers just return their own failure value.
bool Locate(HMENU handle, UINT item, bool byPosition, Place& place) {
    const auto menu = Find(handle);
    if (menu == nullptr)
        return false;
    if (byPosition) {
        // Positions count the given menu's own items and do not reach into sub-menus; with 3
        // items, 0 to 2 are valid.
        if (item >= menu->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return false;
        }
        place = Place{menu, item};
        return true;
    }
    if (!FindCommand(menu, item, place, 0)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return false;
    }
    return true;
}

std::u16string TextOf(LPCSTR text) {
    return user_internal::Widen(text);
}
std::u16string TextOf(LPCWSTR text) {
    return text == nullptr ? std::u16string() : std::u16string(text);
}

template <typename Char>
bool MakeItem(UINT flags, UINT_PTR newItem, const Char* text, Item& item) {
    // The masks drop the bits that say how to find the item, such as MF_BYPOSITION, so they are
    // not stored.
    item.type = flags & kTypeBits;
    item.state = flags & kStateBits;
    if ((flags & MF_POPUP) != 0) {
        // With MF_POPUP the value is a menu handle rather than a command, and it must name an
        // existing menu.
        item.subMenu = reinterpret_cast<HMENU>(newItem);
        if (Find(item.subMenu) == nullptr)
            return false;
        item.id = static_cast<UINT>(newItem);
    } else {
        item.id = static_cast<UINT>(newItem);
    }
    // For separators, bitmaps and owner-drawn items the pointer may not point at text, so it is
    // not read.
    if ((flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) == 0)
        item.text = TextOf(text);
    // The pointer's value is kept as the caller's own data and is not followed.
    if ((flags & MF_OWNERDRAW) != 0)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    return true;
}

// Places an item before `position` (a position, past the end appending, or a command).
BOOL InsertAt(const std::shared_ptr<MenuObject>& menu, UINT position, bool byPosition,
              const Item& item) {
    if (byPosition) {
        // With 3 items, position 10 or kNoItem becomes 3, which is the end.
        const size_t at = std::min(static_cast<size_t>(position), menu->items.size());
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
        return TRUE;
    }
    Place place;
    if (!FindCommand(menu, position, place, 0)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // By command, the new item goes into the menu where the command was found, right before it,
    // even if that is a sub-menu.
    place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index),
                             item);
    return TRUE;
}

template <typename Char>
BOOL Insert(HMENU handle, UINT position, UINT flags, UINT_PTR newItem, const Char* text) {
    const auto menu = Find(handle);
    if (menu == nullptr)
        return FALSE;
    // The item is built in full before the menu is touched, so a bad sub-menu handle leaves the
    // menu unchanged.
    Item item;
    if (!MakeItem(flags, newItem, text, item))
        return FALSE;
    return InsertAt(menu, position, (flags & MF_BYPOSITION) != 0, item);
}

// The new item replaces the old one completely: a check mark or gray state is lost unless the
// flags give it again.
template <typename Char>
BOOL Modify(HMENU handle, UINT position, UINT flags, UINT_PTR newItem, const Char* text) {
    Place place;
    if (!Locate(handle, position, (flags & MF_BYPOSITION) != 0, place))
        return FALSE;
    Item item;
    // This comes before the old sub-menu is destroyed, so a failure keeps the old item whole.
    if (!MakeItem(flags, newItem, text, item))
        return FALSE;
    Item& old = place.item();
    // A sub-menu replaced by something else is destroyed, as on Windows.
    if ((old.type & MF_POPUP) != 0 && old.subMenu != item.subMenu)
        DestroyMenu(old.subMenu);
    old = item;
    return TRUE;
}

// A caller's item record, checked by the size it says it has (each character width has its own).
template <typename Info>
bool IsInfoOfItsSize(const Info* info) {
    if (info != nullptr && info->cbSize == sizeof(Info))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// The item a call with a record names, once the record is checked.
template <typename Info>
bool LocateForInfo(HMENU handle, UINT position, BOOL byPosition, const Info* info, Place& place) {
    // The record is checked first, so with both a bad record and a bad menu the error is
    // ERROR_INVALID_PARAMETER.
    return IsInfoOfItsSize(info) && Locate(handle, position, byPosition != FALSE, place);
}

template <typename Info>
BOOL InsertInfo(HMENU handle, UINT position, BOOL byPosition, const Info* info) {
    if (!IsInfoOfItsSize(info))
        return FALSE;
    const auto menu = Find(handle);
    if (menu == nullptr)
        return FALSE;
    Item item;
    // MF_POPUP is taken out of the caller's type; it is set below together with the handle, so
    // that the bit does not appear without a sub-menu.
    if ((info->fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        item.type = info->fType & kTypeBits & ~MF_POPUP;
    if ((info->fMask & MIIM_STATE) != 0)
        item.state = info->fState & kStateBits;
    if ((info->fMask & MIIM_ID) != 0)
        item.id = info->wID;
    // A null sub-menu here means a plain item, not an error.
    if ((info->fMask & MIIM_SUBMENU) != 0 && info->hSubMenu != nullptr) {
        if (Find(info->hSubMenu) == nullptr)
            return FALSE;
        item.type |= MF_POPUP;
        item.subMenu = info->hSubMenu;
    }
    // MIIM_TYPE covers both type and text. The test uses the type stored above, so the type has to
    // be set first.
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0 &&
        (item.type & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) == 0)
        item.text = TextOf(info->dwTypeData);
    if ((info->fMask & MIIM_DATA) != 0)
        item.data = info->dwItemData;
    return InsertAt(menu, position, byPosition != FALSE, item);
}

// Returns the characters copied, without the terminator, or the full length when there is no
// buffer to fill.
template <typename Char>
UINT CopyText(const std::u16string& text, Char* buffer, UINT size);
template <>
UINT CopyText<char>(const std::u16string& text, char* buffer, UINT size) {
    // Converted before measuring, so lengths and cuts are in bytes of the narrow text, not in
    // UTF-16 units.
    const std::string narrow = user_internal::Narrow(text);
    if (buffer == nullptr || size == 0)
        return static_cast<UINT>(narrow.size());
    // One place is kept for the terminator: a size of 5 copies "Past" from "Paste!" and returns 4.
    const size_t count = std::min(narrow.size(), static_cast<size_t>(size - 1));
    std::copy_n(narrow.begin(), count, buffer);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
}
template <>
UINT CopyText<WCHAR>(const std::u16string& text, WCHAR* buffer, UINT size) {
    if (buffer == nullptr || size == 0)
        return static_cast<UINT>(text.size());
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<UINT>(count);
}

// Fills in just the fields the mask asks for and leaves the others in the caller's record as they
// were.
template <typename Info>
BOOL GetInfo(HMENU handle, UINT position, BOOL byPosition, Info* info) {
    Place place;
    if (!LocateForInfo(handle, position, byPosition, info, place))
        return FALSE;
    const Item& item = place.item();
    // The sub-menu is reported through MIIM_SUBMENU, not through a type bit.
    if ((info->fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        info->fType = item.type & ~MF_POPUP;
    if ((info->fMask & MIIM_STATE) != 0)
        info->fState = item.state;
    if ((info->fMask & MIIM_ID) != 0)
        info->wID = item.id;
    if ((info->fMask & MIIM_SUBMENU) != 0)
        info->hSubMenu = (item.type & MF_POPUP) != 0 ? item.subMenu : nullptr;
    if ((info->fMask & MIIM_DATA) != 0)
        info->dwItemData = item.data;
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0) {
        // On entry cch is the buffer's size, on return the text's length. A caller can ask first
        // without a buffer, then call again with room for cch + 1 characters.
        if (info->dwTypeData == nullptr || info->cch == 0) {
            // The null pointer is given the field's type so that the narrow or wide CopyText is
            // chosen to match the record.
            info->cch = CopyText(item.text, decltype(info->dwTypeData){nullptr}, 0);
        } else {
            info->cch = CopyText(item.text, info->dwTypeData, info->cch);
        }
    }
    return TRUE;
}

template <typename Info>
BOOL SetInfo(HMENU handle, UINT position, BOOL byPosition, const Info* info) {
    Place place;
    if (!LocateForInfo(handle, position, byPosition, info, place))
        return FALSE;
    Item& item = place.item();
    // The type changes, but whether the item opens a sub-menu stays as it is until MIIM_SUBMENU
    // says otherwise.
    if ((info->fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        item.type = (item.type & MF_POPUP) | (info->fType & kTypeBits & ~MF_POPUP);
    if ((info->fMask & MIIM_STATE) != 0)
        item.state = info->fState & kStateBits;
    if ((info->fMask & MIIM_ID) != 0)
        item.id = info->wID;
    if ((info->fMask & MIIM_SUBMENU) != 0) {
        if (info->hSubMenu != nullptr && Find(info->hSubMenu) == nullptr)
            return FALSE;
        // The handle and the MF_POPUP bit change together. The sub-menu that was there is not
        // destroyed, unlike in Modify, so it stays valid under its own handle.
        item.subMenu = info->hSubMenu;
        item.type = info->hSubMenu != nullptr ? (item.type | MF_POPUP) : (item.type & ~MF_POPUP);
    }
    if ((info->fMask & MIIM_DATA) != 0)
        item.data = info->dwItemData;
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0 && (item.type & MF_SEPARATOR) == 0)
        item.text = TextOf(info->dwTypeData);
    return TRUE;
}

// An item's text into the caller's buffer (none: its length), narrow or wide.
template <typename Char>
int MenuString(HMENU menu, UINT item, Char* buffer, int size, UINT flags) {
    Place place;
    if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0, place))
        return 0;
    // A null buffer asks for the length whatever the size; a real buffer without room for even the
    // terminator gets nothing.
    if (buffer != nullptr && size <= 0)
        return 0;
    return static_cast<int>(CopyText(place.item().text, buffer, static_cast<UINT>(size)));
}

BOOL Remove(HMENU handle, UINT position, UINT flags, bool destroySubMenu) {
    Place place;
    if (!Locate(handle, position, (flags & MF_BYPOSITION) != 0, place))
        return FALSE;
    // A copy, because erasing the item ends the life of the one in the list, and its sub-menu
    // handle is still needed.
    const Item item = place.item();
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    // DeleteMenu destroys the sub-menu with its item. RemoveMenu leaves it alive, so the caller
    // can put it in another menu or destroy it.
    if (destroySubMenu && (item.type & MF_POPUP) != 0)
        DestroyMenu(item.subMenu);
    return TRUE;
}

// Lists a menu before its sub-menus' contents: each item that opens one is followed by that
// sub-menu's items at depth + 1. The depth limit stops a menu that contains itself.
void Flatten(HMENU handle, int depth, std::vector<PopupMenuItem>& items) {
    const auto& menus = Menus().menus;
    const auto found = menus.find(handle);
    if (found == menus.end() || depth > 32)
        return;
    for (const Item& item : found->second->items) {
        PopupMenuItem entry;
        entry.depth = depth;
        entry.separator = (item.type & MF_SEPARATOR) != 0;
        entry.subMenu = (item.type & MF_POPUP) != 0;
        // Separators and sub-menu items get 0, the value that means nothing chosen, because they
        // cannot be picked.
        entry.id = entry.separator || entry.subMenu ? 0 : item.id;
        entry.text = user_internal::Narrow(item.text);
        entry.state = item.state;
        items.push_back(entry);
        if (entry.subMenu)
            Flatten(item.subMenu, depth + 1, items);
    }
}

// Checks an answer against the items the responder was shown, not against the menu as it may be by
// now. An id shared by several items passes if one of them is enabled.
bool Pickable(const PopupMenuRequest& request, UINT id) {
    if (id == 0)
        return false;
    for (const PopupMenuItem& item : request.items) {
        if (item.id == id && !item.separator && !item.subMenu &&
            (item.state & (MF_GRAYED | MF_DISABLED)) == 0)
            return true;
    }
    return false;
}

// Stands in when no responder is installed: prints the menu and answers 0, so no command follows.
UINT AnswerOnStandardError(const PopupMenuRequest& request) {
    std::fprintf(stderr, "Popup menu at (%d, %d):\n", static_cast<int>(request.point.x),
                 static_cast<int>(request.point.y));
    for (const PopupMenuItem& item : request.items) {
        // The width applies to an empty string, which prints that many spaces: 2 for the top
        // level, 4 for the first sub-menu.
        const int indent = 2 + 2 * item.depth;
        if (item.separator) {
            std::fprintf(stderr, "%*s----\n", indent, "");
            continue;
        }
        const bool grayed = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
        std::fprintf(stderr, "%*s%s%s%s", indent, "", item.text.c_str(), grayed ? " (grayed)" : "",
                     (item.state & MF_CHECKED) != 0 ? " (checked)" : "");
        if (!item.subMenu)
            std::fprintf(stderr, " [%u]", item.id);
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "  nothing chosen\n");
    return 0;
}

// Gives the label as a person reads it, without the shortcut after a tab or the mnemonic marks:
// "&Copy\tCtrl+C" becomes "Copy", and "Save && Close" becomes "Save & Close".
std::string Readable(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t')
            break;
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                shown.push_back('&'), ++i;
            continue;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

}  // namespace

HMENU CreateMenu() {
    return Make(false);
}

HMENU CreatePopupMenu() {
    return Make(true);
}

BOOL DestroyMenu(HMENU handle) {
    const auto menu = Find(handle);
    if (menu == nullptr)
        return FALSE;
    // Removed from the table before the sub-menus are visited, so a menu that contains itself is
    // no longer found and the recursion ends. The local pointer keeps the items alive for the
    // loop.
    Menus().menus.erase(handle);
    for (const Item& item : menu->items) {
        // A sub-menu already destroyed on its own is passed over, so no error is set for it.
        if ((item.type & MF_POPUP) != 0 && IsMenu(item.subMenu))
            DestroyMenu(item.subMenu);
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return Menus().menus.count(menu) != 0 ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
    // Appending is inserting by position with a position past the end, which InsertAt brings back
    // to the end.
    return Insert(menu, kNoItem, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, item, text);
}
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text) {
    return Insert(menu, kNoItem, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, item, text);
}
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    return Insert(menu, position, flags, item, text);
}
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
    return Insert(menu, position, flags, item, text);
}
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    return Modify(menu, position, flags, item, text);
}
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
    return Modify(menu, position, flags, item, text);
}
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    return InsertInfo(menu, item, byPosition, info);
}
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    return InsertInfo(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
    return GetInfo(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
    return GetInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    return SetInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    return SetInfo(menu, item, byPosition, info);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return Remove(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return Remove(menu, position, flags, true);
}

// Returns the earlier gray and disabled bits, so 0 means the item was enabled, and -1 means it was
// not found.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Place place;
    if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0, place))
        return -1;
    Item& found = place.item();
    const UINT previous = found.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared before the new ones go in, so MF_ENABLED, which is 0, enables the
    // item.
    found.state = (found.state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    Place place;
    if (!Locate(menu, item, (check & MF_BYPOSITION) != 0, place))
        return static_cast<DWORD>(-1);
    Item& found = place.item();
    // As in EnableMenuItem, the earlier state is returned, and other state bits are kept.
    const DWORD previous = found.state & MF_CHECKED;
    found.state = (found.state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    Place from;
    Place to;
    Place checked;
    if (!Locate(menu, first, byPosition, from) || !Locate(menu, last, byPosition, to) ||
        !Locate(menu, check, byPosition, checked))
        return FALSE;
    // By command, the three items may be found in different sub-menus, so they must prove to be in
    // one menu, with the checked one inside the range. Nothing has been changed when this fails.
    if (from.menu != to.menu || checked.menu != from.menu || from.index > to.index ||
        checked.index < from.index || checked.index > to.index) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (size_t i = from.index; i <= to.index; ++i) {
        Item& item = from.menu->items[i];
        // Separators and sub-menu items within the range keep their state.
        if ((item.type & (MF_SEPARATOR | MF_POPUP)) != 0)
            continue;
        if (i == checked.index) {
            item.state |= MF_CHECKED;
            // The radio mark is added to the chosen item; the others lose their check but keep
            // their type.
            item.type |= MFT_RADIOCHECK;
        } else {
            item.state &= ~MF_CHECKED;
        }
    }
    return TRUE;
}

int GetMenuItemCount(HMENU handle) {
    const auto menu = Find(handle);
    return menu == nullptr ? -1 : static_cast<int>(menu->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    Place place;
    // Negative positions are refused before the conversion to unsigned.
    if (position < 0 || !Locate(menu, static_cast<UINT>(position), true, place))
        return kNoItem;
    const Item& item = place.item();
    if ((item.type & MF_POPUP) != 0)
        return kNoItem;
    // An item that opens a sub-menu gives kNoItem, a separator gives 0.
    return (item.type & MF_SEPARATOR) != 0 ? 0 : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Place place;
    if (position < 0 || !Locate(menu, static_cast<UINT>(position), true, place))
        return nullptr;
    const Item& item = place.item();
    // The item may still name a sub-menu that has been destroyed; null is returned then.
    return (item.type & MF_POPUP) != 0 && IsMenu(item.subMenu) ? item.subMenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Place place;
    if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0, place))
        return kNoItem;
    const Item& found = place.item();
    const UINT bits = (found.type & kTypeBits) | found.state;
    if ((found.type & MF_POPUP) != 0) {
        const int count = GetMenuItemCount(found.subMenu);
        // For a sub-menu the item count goes above the low byte: 3 items with just MF_POPUP set
        // give 0x310. A destroyed sub-menu counts as -1, which is raised to 0.
        return (static_cast<UINT>(std::max(count, 0)) << 8) | (bits & 0xFF);
    }
    return bits;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    return MenuString(menu, item, buffer, size, flags);
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
    return MenuString(menu, item, buffer, size, flags);
}

UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT /*flags*/) {
    const auto menu = Find(handle);
    if (menu == nullptr)
        return kNoItem;
    // Looks at this menu's own items and does not enter sub-menus.
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if ((menu->items[i].state & MF_DEFAULT) != 0)
            return byPosition ? static_cast<UINT>(i) : menu->items[i].id;
    }
    return kNoItem;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
    const auto menu = Find(handle);
    if (menu == nullptr)
        return FALSE;
    Place place;
    // Located before the old default is cleared, so a failed call keeps it. kNoItem skips the
    // search and leaves the menu with no default.
    if (item != kNoItem && !Locate(handle, item, byPosition != 0, place))
        return FALSE;
    for (Item& each : menu->items)
        each.state &= ~MF_DEFAULT;
    if (item != kNoItem)
        place.item().state |= MF_DEFAULT;
    return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu) {
    const auto found = user_internal::Find(window);
    // Only windows without a parent can have a menu.
    if (found == nullptr || found->parent != nullptr)
        return FALSE;
    if (menu != nullptr && Find(menu) == nullptr)
        return FALSE;
    // The handle is stored in the window's id field, where GetMenu reads it back; a null menu
    // takes the old one off without destroying it.
    found->id = reinterpret_cast<LONG_PTR>(menu);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    const auto found = user_internal::Find(window);
    if (found == nullptr || found->parent != nullptr)
        return nullptr;
    const auto menu = reinterpret_cast<HMENU>(found->id);
    // The menu may have been destroyed since it was set, or the field may hold something else, so
    // the value counts only if it names a menu.
    return IsMenu(menu) ? menu : nullptr;
}

BOOL DrawMenuBar(HWND window) {
    // Nothing is drawn; the answer just tells whether the window exists.
    return IsWindow(window);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    const RECT* /*ignored*/) {
    if (Find(menu) == nullptr)
        return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Sent before the items are copied, so that the owner's handler can still gray, check or add
    // items and have the responder see the result.
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    // The handler may have destroyed the menu or the owner window.
    if (!IsMenu(menu) || !IsWindow(owner))
        return FALSE;

    PopupMenuRequest request;
    request.menu = menu;
    request.flags = flags;
    request.point = POINT{x, y};
    request.owner = owner;
    Flatten(menu, 0, request.items);
    // A copy, so a responder that installs another one is not destroyed while it runs.
    const PopupMenuResponder responder = Menus().responder;
    UINT picked = responder ? responder(request) : AnswerOnStandardError(request);
    // An answer that is not an enabled command of the request counts as nothing chosen.
    if (!Pickable(request, picked))
        picked = 0;

    // The command is returned instead of sent, and 0 means nothing was chosen. Without this flag,
    // the result is TRUE even when nothing was chosen.
    if ((flags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(picked);
    // The owner is checked again because the responder may have destroyed it. The command travels
    // in the low word of wParam, so its low 16 bits are what the owner receives.
    if (picked != 0 && (flags & TPM_NONOTIFY) == 0 && IsWindow(owner))
        SendMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(picked), 0), 0);
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* /*params*/) {
    // The extra parameters do not affect the result.
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

// Returns the responder it replaces, so a caller can put that one back afterwards. An empty one
// brings back the printed menu.
PopupMenuResponder SetPopupMenuResponder(PopupMenuResponder responder) {
    return std::exchange(Menus().responder, std::move(responder));
}

// Lets a responder choose by visible label: the first enabled command that reads exactly as the
// text, in any sub-menu. Passing "Copy" finds "&Copy\tCtrl+C"; 0, when there is no match, is also
// the answer for choosing nothing.
UINT FindPopupMenuCommand(const PopupMenuRequest& request, const std::string& text) {
    for (const PopupMenuItem& item : request.items) {
        if (!item.separator && !item.subMenu && Readable(item.text) == text &&
            (item.state & (MF_GRAYED | MF_DISABLED)) == 0)
            return item.id;
    }
    return 0;
}
