// The registrar: runs a script of the registrar's language against the registry, to
// register (create keys and values) or unregister (remove what the script created, keeping
// NoRemove keys). The script is parsed first; each replacement (%MODULE%, %PRODUCT%, ...)
// is then put in as literal text, so its value can never become script syntax.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/atl/RegistrarScript.h"
#include "platform/base/HResult.h"

namespace registrar {

struct Replacement {
    std::u16string name;  // without the percent signs; matched case-insensitively
    std::u16string value;
};
using Replacements = std::vector<Replacement>;

// Substitutes %NAME% (and %% for one percent sign) in one token. False when a name is not
// in the map or a percent sign is unpaired.
bool Substitute(const std::u16string& text, const Replacements& replacements,
                std::u16string& result);

// Registers: a failure stops at once and is returned (keys written before it stay).
HRESULT RegisterScript(const Script& script, const Replacements& replacements);
// Unregisters: keys that are already gone are no failure.
HRESULT UnregisterScript(const Script& script, const Replacements& replacements);

// Parses and runs script text; a script that doesn't parse changes nothing (E_FAIL, with
// the parser's reason in `error` when given).
HRESULT RunScript(const char* text, size_t size, bool doRegister, const Replacements& replacements,
                  std::string* error = nullptr);

}  // namespace registrar
