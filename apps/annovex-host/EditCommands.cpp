// The viewer's Edit commands on a view's undo history.
#include "apps/annovex-host/EditCommands.h"

#include <vector>

namespace hostapp {

namespace {

// The front of the list is the newest step, the one the menu item would play; an empty list gives
// "Undo (greyed)".
std::string Item(const char* verb, const std::vector<std::string>& names) {
    return std::string(verb) + (names.empty() ? " (greyed)" : " " + names.front());
}

}  // namespace

std::string EditMenuText(const host::UndoManager& history, ULONG view) {
    return "  Edit menu: " + Item("Undo", history.UndoNames(view)) + ", " +
           Item("Redo", history.RedoNames(view));
}

EditOutcome PlayEditCommand(host::UndoManager& history, const std::string& viewName, ULONG view,
                            bool redo) {
    EditOutcome outcome;
    const char* verb = redo ? "redo" : "undo";
    // The names are fetched before anything is played: the account needs the name of the step
    // about to run, and Undo or Redo changes these lists.
    const std::vector<std::string> names = redo ? history.RedoNames(view) : history.UndoNames(view);
    if (names.empty()) {
        outcome.what = std::string("host has nothing to ") + verb + " in view '" + viewName +
                       "' (Edit/" + (redo ? "Redo" : "Undo") + " is greyed)";
        outcome.result = S_FALSE;
    } else {
        outcome.what = std::string("host ") + (redo ? "redoes" : "undoes") + " '" + names.front() +
                       "' in view '" + viewName + "'";
        outcome.result = redo ? history.Redo(view) : history.Undo(view);
    }
    // Built after the step, so the menu text shows what is left to undo or redo, even when nothing
    // was played.
    outcome.menu = EditMenuText(history, view);
    return outcome;
}

}  // namespace hostapp
