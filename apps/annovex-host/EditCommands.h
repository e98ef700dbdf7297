// The script's `undo VIEW` and `redo VIEW`: the viewer's own Edit commands, played on the view's
// undo history as a person picks Edit/Undo or Edit/Redo. The account names the step as the Edit
// menu shows it, and what the menu offers afterwards.
#pragma once

#include <string>

#include "host/UndoManager.h"

namespace hostapp {

struct EditOutcome {
    std::string what;  // "host undoes 'Action 3' in view 'main'"
    HRESULT result = S_OK;
    std::string menu;  // "  Edit menu: Undo Action 2, Redo Action 3"
};

// The newest step of the view's undo (or redo) list undone (or redone); with nothing to undo the
// viewer's item is greyed, nothing is called and the result is S_FALSE.
EditOutcome PlayEditCommand(host::UndoManager& history, const std::string& viewName, ULONG view,
                            bool redo);

// The two items of the Edit menu for the view: "Undo NAME" or "Undo (greyed)", likewise Redo.
std::string EditMenuText(const host::UndoManager& history, ULONG view);

}  // namespace hostapp
