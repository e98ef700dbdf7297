// The frame's menu bar: the page's menus loaded, inserted into one bar, greyed and checked by
// command, and read back through the menu calls.
#include "host/FrameMenuBar.h"

#include "hostapi/host/CommandRouter.h"
#include "hostapi/host/FrameModule.h"
#include "platform/base/NameCompare.h"
#include "platform/resources/MenuResources.h"
#include "platform/resources/Resources.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuFlags.h"

namespace host {

namespace {

// Builds a menu bar from the frame's menu page for one primary handle and keeps a readable copy of
// it. Build loads each menu from its owner's resources, moves the popup into the bar, sets the
// command states and then reads the items into menus_. FindItem searches that copy, not the live
// menu, so a changed state shows only after another Build. The item pointers it returns last until
// the next Build or Destroy.
std::string ItemString(HMENU menu, int position) {
    const int length = GetMenuStringA(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0) {
        return {};
    }
    // The reported length leaves out the terminator that the second call writes: "Open" has length
    // 4 and needs 5. The resize below cuts the extra character off.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetMenuStringA(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Every command item of a menu and its submenus greyed and checked as the route answers.
void ApplyStates(HMENU menu, const FrameMenuBar::StateQuery& state) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // Only the commands inside a submenu get a state; the entry that opens it is left alone.
        if (HMENU sub = GetSubMenu(menu, position)) {
            ApplyStates(sub, state);
            continue;
        }
        const UINT id = GetMenuItemID(menu, position);
        if (id == 0 || id == static_cast<UINT>(-1)) {
            continue;  // a separator
        }
        // Reset for each item, so no bits carry over from the one before.
        ULONG flags = 0;
        // Without a query, or with any answer but S_OK, the command ends up greyed and unchecked.
        const bool known = state && state(id, &flags) == S_OK;
        const bool enabled = known && (flags & kCommandEnabled) != 0;
        const bool checked = known && (flags & kCommandChecked) != 0;
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

std::vector<MenuItemView> ReadItems(HMENU menu) {
    std::vector<MenuItemView> items;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MenuItemView item;
        // For an entry that opens a submenu, GetMenuState also packs the item count into the
        // value, so the submenu branch does not read these flags.
        const UINT flags = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, position)) {
            item.text = ItemString(menu, position);
            item.items = ReadItems(sub);
        } else if ((flags & MF_SEPARATOR) != 0 || GetMenuItemID(menu, position) == 0) {
            item.separator = true;
        } else {
            item.id = GetMenuItemID(menu, position);
            item.text = ItemString(menu, position);
            item.enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
            item.checked = (flags & MF_CHECKED) != 0;
        }
        // "Save\tCtrl+S" is split into the text "Save" and the shortcut "Ctrl+S".
        const size_t tab = item.text.find('\t');
        if (tab != std::string::npos) {
            item.shortcut = item.text.substr(tab + 1);
            item.text.resize(tab);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Compares without ampersands or ASCII case, and lets a step leave out trailing dots: "open"
// matches "&Open...". The length test keeps a bare "..." from matching an empty step.
bool SameStep(const std::string& step, const std::string& text) {
    const std::string plain = PlainMenuText(text);
    if (EqualsNoCaseAscii(std::string_view(step), std::string_view(plain))) {
        return true;
    }
    return plain.size() > 3 && plain.compare(plain.size() - 3, 3, "...") == 0 &&
           EqualsNoCaseAscii(std::string_view(step),
                             std::string_view(plain).substr(0, plain.size() - 3));
}

// Searches depth first and backs up: if two submenus match a step and the first lacks the rest of
// the path, the second is tried. The last step must reach an item with a nonzero id. The index
// must be below the number of steps.
const MenuItemView* FindIn(const std::vector<MenuItemView>& items,
                           const std::vector<std::string>& steps, size_t at) {
    for (const MenuItemView& item : items) {
        if (item.separator || !SameStep(steps[at], item.text)) {
            continue;
        }
        if (at + 1 == steps.size()) {
            if (item.id != 0) {
                return &item;
            }
        } else if (const MenuItemView* found = FindIn(item.items, steps, at + 1)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Drops the mnemonic marks and turns a doubled ampersand into one: "&Save && Close" becomes "Save
// & Close". A lone ampersand at the end is dropped too.
std::string PlainMenuText(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += text[i];
    }
    return plain;
}

FrameMenuBar::~FrameMenuBar() {
    Destroy();
}

// DestroyMenu also destroys the popups attached to the bar, so they need no cleanup of their own.
// Nulling the handle lets the destructor follow an earlier call.
void FrameMenuBar::Destroy() {
    if (bar_ != nullptr) {
        DestroyMenu(bar_);
        bar_ = nullptr;
    }
    menus_.clear();
}

// The returned function holds the broker by reference and must not outlive it.
FrameMenuBar::ResourceQuery FrameMenuBar::OwnerResources(ObjectBroker& broker) {
    return [&broker](ULONG ownerHandle) -> HINSTANCE {
        IQDFrameModule* owner = nullptr;
        HINSTANCE resources = nullptr;
        if (SUCCEEDED(broker.GetInterface(ownerHandle, IID_PPV_ARGS(&owner))) && owner) {
            owner->GetResourceHandle(&resources);
            // Gives back the reference from GetInterface; only the resource handle leaves. It
            // stays null if no owner is found, and Build then counts the menu as left out.
            owner->Release();
        }
        return resources;
    };
}

// Starts afresh on each call and returns how many of this primary handle's entries had no popup to
// load.
size_t FrameMenuBar::Build(const ResourceQuery& resourcesOf, const FrameBroker& frame,
                           ULONG primaryHandle, const StateQuery& state) {
    Destroy();
    bar_ = CreateMenu();
    size_t leftOut = 0;
    for (const FrameBroker::MenuPageEntry& entry : frame.MenuPage()) {
        if (entry.primaryHandle != primaryHandle) {
            continue;
        }
        const HINSTANCE resources = resourcesOf ? resourcesOf(entry.ownerHandle) : nullptr;
        HMENU loaded = resources != nullptr
                           ? LoadMenuA(resources, MAKEINTRESOURCEA(static_cast<WORD>(entry.menuId)))
                           : nullptr;
        HMENU popup = loaded != nullptr ? GetSubMenu(loaded, 0) : nullptr;
        if (popup == nullptr) {
            // A loaded menu without a popup at its first position is not attached to anything, so
            // it is destroyed here.
            if (loaded != nullptr) {
                DestroyMenu(loaded);
            }
            ++leftOut;
            continue;
        }
        // Read before the removal below, which takes the entry and its text out of the loaded
        // menu.
        const std::string text = ItemString(loaded, 0);
        // The popup moves into the bar; the loaded frame around it goes.
        RemoveMenu(loaded, 0, MF_BYPOSITION);
        // RemoveMenu only detaches the popup. Destroying the loaded menu before that would destroy
        // the popup with it.
        DestroyMenu(loaded);
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text.c_str());
        // Must come before ReadItems, so that the copy holds the new greying and checks.
        ApplyStates(popup, state);

        TopMenuView view;
        view.menuId = entry.menuId;
        view.text = text;
        const std::optional<bool> shown = frame.MenuShown(primaryHandle, text);
        // A menu that was never shown or hidden through the frame counts as shown.
        view.shown = !shown.has_value() || *shown;
        view.items = ReadItems(popup);
        menus_.push_back(std::move(view));
    }
    return leftOut;
}

// Splits the path at each slash, so "File/Open" means the item "Open" in the top menu "File". A
// path without a slash finds nothing.
const MenuItemView* FrameMenuBar::FindItem(const std::string& path, bool& shown) const {
    std::vector<std::string> steps;
    size_t at = 0;
    while (true) {
        const size_t slash = path.find('/', at);
        steps.push_back(
            path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) {
            break;
        }
        at = slash + 1;
    }
    shown = false;
    if (steps.size() < 2) {
        return nullptr;
    }
    // Shown menus are searched first; a hidden one answers only when no shown menu has the path,
    // and the flag tells the caller which it was.
    for (bool inShown : {true, false}) {
        for (const TopMenuView& menu : menus_) {
            if (menu.shown != inShown || !SameStep(steps[0], menu.text)) {
                continue;
            }
            if (const MenuItemView* found = FindIn(menu.items, steps, 1)) {
                shown = inShown;
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace host
