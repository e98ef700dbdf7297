// Feeds arbitrary bytes to the session script parser: it must refuse or accept without reading
// past the text, and what it accepts must hold only what its commands allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/annovex-host/SessionScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    hostapp::ScriptParseResult script = hostapp::ParseSessionScript(text, "fuzz");
    if (!script.ok) {
        if (script.error.empty() || !script.commands.empty())
            std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const hostapp::ScriptCommand& command : script.commands) {
        if (command.line <= lastLine || command.text.empty())
            std::abort();
        lastLine = command.line;
        // A menu command may leave its view to the active one, an answer names a dialog, not a
        // view, line ends go to the active view; every other command but notify names a view or
        // a file.
        const bool nameOptional =
            command.verb == hostapp::ScriptVerb::Notify ||
            command.verb == hostapp::ScriptVerb::Answer ||
            command.verb == hostapp::ScriptVerb::LineEnds ||
            (command.verb == hostapp::ScriptVerb::Menu && command.name.empty());
        if (!nameOptional &&
            (command.name.empty() || command.name.size() > hostapp::kMaxNameLength ||
             command.name.find('/') != std::string::npos))
            std::abort();
        // A menu pick is an id or a path of non-empty steps, never both.
        const std::string& path = command.menuPath;
        if (command.verb == hostapp::ScriptVerb::Menu && !path.empty() &&
            (command.commandId != 0 || path.front() == '/' || path.back() == '/' ||
             path.find("//") != std::string::npos || path.find('"') != std::string::npos))
            std::abort();
        if (command.values.size() > hostapp::kMaxNotifyValues)
            std::abort();
        // Line ends are the eight styles and the nine size codes.
        if (command.verb == hostapp::ScriptVerb::LineEnds &&
            (command.lineStartStyle < 0 || command.lineStartStyle > 7 || command.lineEndStyle < 0 ||
             command.lineEndStyle > 7 || command.lineStartSize < 0 || command.lineStartSize > 8 ||
             command.lineEndSize < 0 || command.lineEndSize > 8))
            std::abort();
    }
    return 0;
}
