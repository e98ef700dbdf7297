// The script's `line-ends START END [START-SIZE END-SIZE]`: the decorations the person picks in
// the viewer's line-end settings for the active view's next strokes, which the viewer hands to
// the module manager's line-end settings (forwarded to the active view's markup manager).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/annovex-host/SessionScript.h"
#include "hostapi/module/MarkupSettings.h"

namespace hostapp {

// The decoration a script word names ("none", "arrow", "filled-arrow", "reverse-arrow",
// "filled-reverse-arrow", "circle", "filled-circle", "cross": styles 0 to 7); -1 for none.
LONG LineEndStyleOfWord(const std::string& word);

// Throws the parse error's reason (a std::string) for a malformed command.
void ParseLineEnds(const std::vector<std::string>& words, ScriptCommand& command);

// The settings calls in order: the start and end styles, then the sizes when the script gives
// them; each reported with its result.
void PlayLineEnds(ILineEndSettings& settings, const ScriptCommand& command,
                  const std::function<void(const std::string&, HRESULT)>& report);

}  // namespace hostapp
