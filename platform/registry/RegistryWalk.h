// One walk over a registry tree through the registry API, for whatever lists or prints it (the
// registration command's printer, the tests' dumps): each key by its path, then its values; and
// the one listing of a key's subkey names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace registry {

struct WalkedValue {
    std::u16string name;  // empty for the default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;  // whole, however long
};

struct RegistryVisitor {
    // A key, by its path below the label the walk started with ("HKCR\CLSID\{...}").
    std::function<void(const std::u16string& path)> key;
    // One of that key's values, in enumeration order.
    std::function<void(const std::u16string& path, const WalkedValue& value)> value;
};

// Visits `key` under the name `path`, its values, then each subkey the same way, depth first in
// enumeration order. A subkey that cannot be opened is left out.
void WalkRegistry(HKEY key, const std::u16string& path, const RegistryVisitor& visitor);

// The names of the subkeys of root\path (path "" for root itself) in enumeration order, as ANSI
// text; none when the key cannot be opened.
std::vector<std::string> SubkeyNames(HKEY root, const std::string& path);

}  // namespace registry
