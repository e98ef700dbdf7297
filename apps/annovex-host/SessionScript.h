// The session script the host program plays: one command a line, '#' starts a comment, words
// separated by blanks. The script is outside input, so it is parsed whole and strictly before
// anything is played; an error names the file and line. The language is described for users in
// docs/session-script.md.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace hostapp {

enum class ScriptVerb {
    OpenView,      // open-view VIEW
    ActivateView,  // activate-view VIEW
    CloseView,     // close-view VIEW
    SaveSession,   // save-session FILE
    LoadSession,   // load-session FILE
    ReloadView,    // reload-view VIEW
    Notify,        // notify CODE [VALUE...]
};

// One value of a notification message: a number, or the handle of a view named in the script.
struct NotifyValue {
    bool isView = false;
    std::string viewName;
    ULONG number = 0;
};

struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Notify;
    std::string text;  // the command as written, without its comment
    std::string name;  // the view or file it names
    USHORT code = 0;   // notify only
    std::vector<NotifyValue> values;
};

struct ScriptParseResult {
    bool ok = false;
    std::string error;  // "SOURCE:LINE: reason" when not ok
    std::vector<ScriptCommand> commands;
};

// Limits that keep a script a script: longer lines or more values are refused.
inline constexpr size_t kMaxScriptLineLength = 1000;
inline constexpr size_t kMaxNameLength = 64;
inline constexpr size_t kMaxNotifyValues = 16;

// sourceName only labels the errors.
ScriptParseResult ParseSessionScript(const std::string& text, const std::string& sourceName);

}  // namespace hostapp
