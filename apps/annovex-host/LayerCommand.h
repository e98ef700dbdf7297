// The `layer` command of the session script: what a person does in the viewer's layer list of a
// view, which the view's layer manager then tells the module, and the list itself.
//   layer VIEW new NAME          a new layer, made the current one (new markups go to it)
//   layer VIEW show|hide NAME    every item of the layer shown or hidden
//   layer VIEW select MARKUP [off]   the item of a host markup ("Line1") selected or not
//   layer VIEW list              the layers, their items and which is current
#pragma once

#include <string>
#include <vector>

#include "apps/annovex-host/SessionScript.h"
#include "host/StandInHost.h"

namespace hostapp {

// Throws the parse error's reason (a std::string) for a malformed command.
void ParseLayerCommand(const std::vector<std::string>& words, ScriptCommand& command);

// Plays the command on the view's layer manager: the result of what the manager told the
// module, and the lines for the account (an error reason, when one is returned, names what the
// script got wrong).
struct LayerCommandOutcome {
    HRESULT result = S_OK;
    std::vector<std::string> lines;
    std::string error;
};
LayerCommandOutcome PlayLayerCommand(host::StandInHost& host, ULONG view,
                                     const ScriptCommand& command);

// The view's layers as `layer VIEW list` and `list VIEW` write them, one line each:
//   layer 2 "Notes" (current): Line1 Ellipse1 (hidden) Polygon1 (selected)
std::vector<std::string> DescribeLayers(host::StandInHost& host, ULONG view);

}  // namespace hostapp
