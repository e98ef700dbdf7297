// The script's `layer` command: parsed strictly, played on the view's stand-in layer manager.
#include "apps/annovex-host/LayerCommand.h"

#include "apps/annovex-host/ScriptMarkups.h"
#include "host/CallText.h"

namespace hostapp {

namespace {

// Turns the words of a `layer` line into fields of a ScriptCommand, then plays those fields on the
// layer manager of one view. Parsing throws its reason as a std::string and touches no host, while
// playing puts a script's mistake into the outcome's error. The player relies on the parser having
// run first: an action that is not list, new, show or hide is played as a select. The listing is
// built apart from the player, so it can be written without a command.
const char kForm[] =
    "expected 'layer VIEW new|show|hide NAME', 'layer VIEW select MARKUP [off]' "
    "or 'layer VIEW list'";

// The name of the host markup an item holds, or "?" for an object of no host class.
std::string ItemName(host::StandInHost& host, const host::LayerItem& item) {
    // COM gives one and the same IUnknown pointer for an object whichever interface is asked, so
    // this is the pointer to look a markup up by. It stays null when the item holds no object or
    // the query fails.
    IUnknown* identity = nullptr;
    if (item.Object() != nullptr) {
        item.Object()->QueryInterface(IID_PPV_ARGS(&identity));
    }
    const host::HostMarkup* markup = host.Markups().Find(identity);
    // The query added a reference, which is given back only after the lookup has used the pointer.
    if (identity != nullptr) {
        identity->Release();
    }
    return markup != nullptr ? markup->Name() : "?";
}

}  // namespace

// The words include `layer` itself, so the view is words[1], the action words[2] and the name
// words[3]. The view and action are stored before the rest is checked, so a command that made this
// throw may be half filled and must not be played.
void ParseLayerCommand(const std::vector<std::string>& words, ScriptCommand& command) {
    if (words.size() < 3) {
        throw std::string(kForm);
    }
    if (!IsViewWord(words[1])) {
        throw NotAViewName(words[1]);
    }
    command.name = words[1];
    command.layerAction = words[2];
    if (command.layerAction == "list") {
        if (words.size() != 3) {
            throw std::string(kForm);
        }
        return;
    }
    const bool named = command.layerAction == "new" || command.layerAction == "show" ||
                       command.layerAction == "hide";
    const bool select = command.layerAction == "select";
    if (!named && !select) {
        throw "'" + command.layerAction + "' is not a layer action (new, show, hide, select, list)";
    }
    // Only a select may have a fifth word, and that word must be "off".
    const size_t most = select ? 5 : 4;
    if (words.size() < 4 || words.size() > most ||
        (select && words.size() == 5 && words[4] != "off")) {
        throw std::string(kForm);
    }
    if (!IsViewWord(words[3])) {
        throw "'" + words[3] + "' is not a " + (select ? "markup" : "layer") +
            " name (a letter, then letters, digits, '-' or '_')";
    }
    command.layerTarget = words[3];
    // After the checks above, five words can only mean a select with "off", so the count alone
    // decides: `layer A select Line1` has four words and gives true, with "off" added it gives
    // false. The other actions get true and do not read it.
    command.layerSelect = words.size() != 5;
}

std::vector<std::string> DescribeLayers(host::StandInHost& host, ULONG view) {
    host::LayerManager& layers = host.Layers().ManagerOf(view);
    std::vector<std::string> lines;
    if (layers.Layers().empty()) {
        lines.push_back("no layers");
    }
    for (const host::LayerManager::LayerEntry& entry : layers.Layers()) {
        std::string line = "layer " + std::to_string(entry.id) + " \"" +
                           host::NarrowLayerText(entry.layer->LayerName()) + "\"";
        // The marks are gathered first so that the brackets appear only when there is one: a
        // current layer that is not editable ends as "(current, locked)", a plain one has no
        // brackets.
        std::string marks;
        if (entry.id == layers.CurrentLayer()) {
            marks += "current";
        }
        if (!entry.editable) {
            marks += marks.empty() ? "locked" : ", locked";
        }
        if (!entry.loaded) {
            marks += marks.empty() ? "unloaded" : ", unloaded";
        }
        if (!marks.empty()) {
            line += " (" + marks + ")";
        }
        line += ":";
        if (entry.items.empty()) {
            line += " no items";
        }
        for (const host::LayerItem* item : entry.items) {
            line += " " + ItemName(host, *item);
            // State 0 is written as hidden. Hidden and selected are independent, so an item can
            // carry both.
            if (item->State() == 0) {
                line += item->Selected() ? " (hidden, selected)" : " (hidden)";
            } else if (item->Selected()) {
                line += " (selected)";
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// When the error is set, the result is still S_OK, so a caller must look at the error before
// trusting the result. A failure from the layer manager goes the other way: it is in the result
// and in the line, and the error stays empty.
LayerCommandOutcome PlayLayerCommand(host::StandInHost& host, ULONG view,
                                     const ScriptCommand& command) {
    host::LayerManager& layers = host.Layers().ManagerOf(view);
    LayerCommandOutcome outcome;
    const std::string& action = command.layerAction;
    if (action == "list") {
        outcome.lines = DescribeLayers(host, view);
        return outcome;
    }
    if (action == "new") {
        // Show and hide find a layer by its name alone, so a second layer of the same name could
        // not be told from the first.
        if (layers.FindByName(command.layerTarget) != nullptr) {
            outcome.error = "the view has a layer '" + command.layerTarget + "' already";
            return outcome;
        }
        const ULONG layerId = layers.NewLayer(command.layerTarget);
        outcome.lines.push_back("host's layer list makes layer " + std::to_string(layerId) + " \"" +
                                command.layerTarget + "\", the current one");
        return outcome;
    }
    if (action == "show" || action == "hide") {
        const host::LayerManager::LayerEntry* entry = layers.FindByName(command.layerTarget);
        if (entry == nullptr) {
            outcome.error = "the view has no layer '" + command.layerTarget + "'";
            return outcome;
        }
        outcome.result = layers.ShowLayer(entry->id, action == "show");
        outcome.lines.push_back("host's layer list " +
                                std::string(action == "show" ? "shows" : "hides") + " layer \"" +
                                command.layerTarget + "\" -> " + host::HResultName(outcome.result));
        return outcome;
    }
    // select: the item of the named host markup.
    const host::HostMarkup* markup = nullptr;
    // The loop does not stop at a match, so if two markups share the name the later one in the
    // list is taken.
    for (const auto& made : host.Markups().Markups()) {
        if (made->Name() == command.layerTarget) {
            markup = made.get();
        }
    }
    // An unknown markup gets the pair 0, 0, so the single test of the item id below covers both a
    // name nobody has and a markup without an item in this view.
    const auto [layerId, itemId] =
        markup != nullptr ? layers.ItemOf(const_cast<host::HostMarkup*>(markup)->Identity())
                          : std::make_pair(0u, 0u);
    if (itemId == 0) {
        outcome.error = "no layer of the view holds an item of '" + command.layerTarget + "'";
        return outcome;
    }
    outcome.result = layers.SelectItem(layerId, itemId, command.layerSelect);
    outcome.lines.push_back(
        "host's layer list " + std::string(command.layerSelect ? "selects" : "deselects") +
        " the item of " + command.layerTarget + " -> " + host::HResultName(outcome.result));
    return outcome;
}

}  // namespace hostapp
