// The host program's `menu` command: a menu command of the module picked by id or by the item's
// path as a person reads it ("Markup/Draw/Line/Line"), routed through the view's command router
// as the viewer routes a pick, and the frame's menus shown afterwards as a person sees them
// (hidden menus named, checked and greyed items marked) with the status line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "apps/annovex-host/Transcript.h"
#include "host/FrameMenuBar.h"
#include "host/StandInHost.h"

namespace hostapp {

class MenuPlayer {
public:
    MenuPlayer(host::StandInHost& host, Transcript& transcript)
        : host_(host), transcript_(transcript) {}

    // The command item at a path in the frame's menus as they are now for the view; 0 with
    // `error` set when no menu has that path. `why` is set when a person could not pick it
    // now (its menu is hidden, or it is greyed): the viewer would send nothing.
    ULONG Resolve(ULONG view, const std::string& path, std::string& why, std::string& error);
    // Routes the command to the view's router, as the viewer does for a menu pick.
    HRESULT Route(ULONG view, ULONG commandId) {
        return host_.RouterOf(view).RouteCommand(commandId);
    }
    // The menus as the view's router answers for their items: the bar in one line, every shown
    // menu in full whose look changed since it was last shown here, then the status line.
    void ShowMenus(ULONG view, bool withStatus);

private:
    void Rebuild(ULONG view);

    host::StandInHost& host_;
    Transcript& transcript_;
    host::FrameMenuBar bar_;
    std::map<ULONG, std::vector<std::string>> shownLook_;  // by menu id, its lines last shown
    // Each owner's resources, asked once: a module's resources stay while it is loaded.
    std::map<ULONG, HINSTANCE> resources_;
};

}  // namespace hostapp
