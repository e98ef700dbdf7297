// The script's markup commands: `add-markup VIEW KIND X Y [X Y]...` (a markup the host makes of
// one of its markup classes and hands to the view's markup manager, as the module's own callers
// do) and `list VIEW` (what the view's annotation manager holds, each markup with its kind,
// layer, anchor and attributes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/annovex-host/SessionScript.h"
#include "host/markups/MarkupState.h"

namespace hostapp {

// At most this many points a markup.
inline constexpr size_t kMaxMarkupPoints = 16;

// The kind a script word names: "text", "floating-text", "line", "polyline", "freehand",
// "rectangle", "polygon", "ellipse", "inset-image", "callout".
std::optional<host::MarkupKind> MarkupKindOfWord(const std::string& word);
const char* MarkupKindWord(host::MarkupKind kind);

// Throw the parse error's reason (a std::string) for a malformed command. A rectangle or inset
// image given two opposite corners carries its four, in the order the drawing tools give them;
// an ellipse given two carries the centre and outline the ellipse tool gives for that box.
void ParseAddMarkup(const std::vector<std::string>& words, ScriptCommand& command);
void ParseList(const std::vector<std::string>& words, ScriptCommand& command);
void ParseRemoveAll(const std::vector<std::string>& words, ScriptCommand& command);

// One markup as `list` writes it: "Line1 line layer 0 floating points (0.1, 0.2) (0.3, 0.4)
// line 0x000000 width 1 style 0 ...".
std::string DescribeMarkup(const std::string& name, const host::MarkupState& state, ULONG layerId);

}  // namespace hostapp
