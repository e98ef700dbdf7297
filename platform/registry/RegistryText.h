// The one read and write of a registry value as text: a REG_SZ value of a key, whole however
// long, for the callers that register or look up a name or path (activation, type libraries,
// class maps).
#pragma once

#include <optional>
#include <string>

#include "platform/registry/Registry.h"

namespace registry {

// The text of value `name` (null: the default value) of root\subKey (null: root itself), up to
// its first terminator; nothing when the key or the value is missing or the value is not REG_SZ.
std::optional<std::u16string> ReadText(HKEY root, LPCWSTR subKey, LPCWSTR name);

// Sets value `name` of root\subKey, making the key (and those above it) when it is missing, to
// the text as REG_SZ with its terminator; the registry's error code.
LONG WriteText(HKEY root, LPCWSTR subKey, LPCWSTR name, const std::u16string& text);

}  // namespace registry
