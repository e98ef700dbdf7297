// The frame's menu bar as the viewer builds it from its menu page: each menu of the page loaded
// from its owner module's resources (through the owner's IQDFrameModule::GetResourceHandle),
// shown unless the module hid it by its text, and every item greyed and checked as the active
// view's command router answers for it, through the platform's menu calls. Read back as a
// person sees it, and a pick found by the path a person reads ("Markup/Draw/Line/Line").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/FrameBroker.h"
#include "host/ObjectBroker.h"
#include "platform/user/Handles.h"

namespace host {

struct MenuItemView {
    std::string text;      // as the menu holds it ("&Line")
    std::string shortcut;  // after the tab ("Ctrl+X"), if any
    UINT id = 0;           // 0 for a separator or a submenu
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItemView> items;  // a submenu's
};

struct TopMenuView {
    ULONG menuId = 0;
    std::string text;  // the popup's text ("Mar&kup"), by which the module shows and hides it
    bool shown = true;
    std::vector<MenuItemView> items;
};

// A menu text as a person reads it: access-key ampersands gone ("&&" stays one '&').
std::string PlainMenuText(const std::string& text);

class FrameMenuBar {
public:
    // The host asks its command route for each item's state: S_OK with the enabled bit
    // (kCommandEnabled) and the checked bit (kCommandChecked); any other answer greys the item.
    using StateQuery = std::function<HRESULT(ULONG commandId, ULONG* flags)>;
    // The resources of a menu's owner (its IQDFrameModule::GetResourceHandle), null for none.
    using ResourceQuery = std::function<HINSTANCE(ULONG ownerHandle)>;
    // The viewer's way: asked of the owner through the object broker.
    static ResourceQuery OwnerResources(ObjectBroker& broker);

    FrameMenuBar() = default;
    ~FrameMenuBar();
    FrameMenuBar(const FrameMenuBar&) = delete;
    FrameMenuBar& operator=(const FrameMenuBar&) = delete;

    // Builds the bar anew from the frame's page for one primary handle; a menu whose owner gives
    // no resources or whose resource is missing is left out. Returns how many were left out.
    size_t Build(const ResourceQuery& resources, const FrameBroker& frame, ULONG primaryHandle,
                 const StateQuery& state);
    const std::vector<TopMenuView>& Menus() const { return menus_; }

    // The command item by its path of plain texts separated by '/' (case-blind; a trailing
    // "..." may be left out), in a shown menu first, else in a hidden one (`shown` says which);
    // null when no command item has that path.
    const MenuItemView* FindItem(const std::string& path, bool& shown) const;

private:
    void Destroy();
    HMENU bar_ = nullptr;
    std::vector<TopMenuView> menus_;
};

}  // namespace host
