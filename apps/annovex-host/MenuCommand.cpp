// The `menu` command's picks and the menus as a person sees them.
#include "apps/annovex-host/MenuCommand.h"

#include "hostapi/host/CommandRouter.h"

namespace hostapp {

namespace {

// One item a line, indented by its depth: "[x]" before a checked item, "(greyed)" after one
// that cannot be picked, the shortcut after two blanks, "---" for a separator, ">" after a
// submenu's name.
void AddItemLines(const std::vector<host::MenuItemView>& items, const std::string& indent,
                  std::vector<std::string>& lines) {
    for (const host::MenuItemView& item : items) {
        if (item.separator) {
            lines.push_back(indent + "---");
            continue;
        }
        std::string line = indent + (item.checked ? "[x] " : "") + host::PlainMenuText(item.text);
        if (!item.shortcut.empty()) {
            line += "  " + item.shortcut;
        }
        // An id of 0 marks a submenu here. Its own line ends in ">" and is never marked greyed,
        // and its items follow two blanks deeper through the same function.
        if (item.id == 0) {
            lines.push_back(line + " >");
            AddItemLines(item.items, indent + "  ", lines);
            continue;
        }
        lines.push_back(line + (item.enabled ? "" : " (greyed)"));
    }
}

}  // namespace

// Builds the bar afresh, with the item states asked from this view's router. Both public uses of
// the bar call it first, because the bar may still hold the states of another view or of an
// earlier moment.
void MenuPlayer::Rebuild(ULONG view) {
    host::CommandRouter& router = host_.RouterOf(view);
    const host::FrameMenuBar::ResourceQuery ask =
        host::FrameMenuBar::OwnerResources(host_.Broker());
    auto resourcesOf = [this, &ask](ULONG owner) {
        auto found = resources_.find(owner);
        // A null answer does not count as known: the owner is asked again at the next lookup, and
        // insert_or_assign replaces the stored null, which a plain insert would leave in place.
        if (found == resources_.end() || found->second == nullptr) {
            found = resources_.insert_or_assign(owner, ask(owner)).first;
        }
        return found->second;
    };
    bar_.Build(resourcesOf, host_.Frame(), host_.FrameHandle(),
               [&router](ULONG id, ULONG* flags) { return router.RouteCommandState(id, flags); });
}

ULONG MenuPlayer::Resolve(ULONG view, const std::string& path, std::string& why,
                          std::string& error) {
    Rebuild(view);
    bool shown = false;
    const host::MenuItemView* item = bar_.FindItem(path, shown);
    if (item == nullptr) {
        // The error lists the top menus, hidden ones included, so that a mistyped path can be
        // corrected from the account.
        std::string menus;
        for (const host::TopMenuView& menu : bar_.Menus()) {
            menus += (menus.empty() ? "" : ", ") + host::PlainMenuText(menu.text);
        }
        error = "no item '" + path + "' in the frame's menus (" +
                (menus.empty() ? std::string("none") : menus) + ")";
        return 0;
    }
    // A hidden menu is named before a greyed item when both hold. The id is returned in either
    // case, so the caller has to check `why` before routing it. An empty `why` means the item can
    // be picked.
    why = !shown ? "its menu is hidden" : !item->enabled ? "the item is greyed" : "";
    return item->id;
}

void MenuPlayer::ShowMenus(ULONG view, bool withStatus) {
    Rebuild(view);
    std::string bar;
    std::string hidden;
    for (const host::TopMenuView& menu : bar_.Menus()) {
        // The reference picks which of the two lists this menu's name is added to.
        std::string& list = menu.shown ? bar : hidden;
        list += (list.empty() ? "" : " | ") + host::PlainMenuText(menu.text);
    }
    transcript_.Line("  menus: " + (bar.empty() ? std::string("none") : bar) +
                     (hidden.empty() ? "" : "  (hidden: " + hidden + ")"));
    for (const host::TopMenuView& menu : bar_.Menus()) {
        if (!menu.shown) {
            shownLook_.erase(menu.menuId);  // shown in full again when it comes back
            continue;
        }
        std::vector<std::string> lines;
        AddItemLines(menu.items, "      ", lines);
        auto last = shownLook_.find(menu.menuId);
        // The finished lines are compared, so a change in a check mark, a greyed item, a shortcut
        // or a text prints the whole menu again, while an unchanged menu prints nothing.
        if (last != shownLook_.end() && last->second == lines) {
            continue;
        }
        transcript_.Line("    " + host::PlainMenuText(menu.text) + ":");
        for (const std::string& line : lines) {
            transcript_.Line(line);
        }
        shownLook_[menu.menuId] = std::move(lines);
    }
    if (withStatus) {
        transcript_.Line("  status line: \"" + host_.Frame().StatusLine() + "\"");
    }
}

}  // namespace hostapp
