// The registrar's script language, parsed into a tree before anything touches the registry:
// roots (HKCR, HKCU), keys with NoRemove, ForceRemove or Delete, default values, named
// values (`val`), and the types s (string), d (number) and b (hex bytes). Replacements such
// as %MODULE% stay in the tree as written and are substituted later as literal text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace registrar {

enum class ValueType { String, Number, Binary };

// A value as the script writes it: its type and its text (replacements not yet substituted).
struct ScriptValue {
    ValueType type = ValueType::String;
    std::u16string text;
};

struct NamedValue {
    std::u16string name;
    ScriptValue value;
};

enum class KeyFlag { None, NoRemove, ForceRemove, Delete };

struct ScriptKey {
    KeyFlag flag = KeyFlag::None;
    std::u16string name;  // may hold replacements and backslashes (nested keys)
    std::optional<ScriptValue> defaultValue;
    std::vector<NamedValue> values;
    std::vector<ScriptKey> subkeys;
};

enum class ScriptRoot { ClassesRoot, CurrentUser };

struct RootBlock {
    ScriptRoot root = ScriptRoot::ClassesRoot;
    std::vector<ScriptKey> keys;
};

struct Script {
    std::vector<RootBlock> roots;
};

// Blocks may nest no deeper than this; deeper scripts are refused rather than recursed.
inline constexpr int kMaxScriptDepth = 64;

// Parses script text (8-bit; bytes above 127 are taken as Latin-1). On failure returns
// false with `error` naming the problem and where; `script` is then unspecified.
bool ParseScript(const char* text, size_t size, Script& script, std::string& error);

}  // namespace registrar
