// The depth-first walk over a registry tree, and the listing of a key's subkeys.
#include "platform/registry/RegistryWalk.h"

#include "platform/registry/Hive.h"

namespace registry {

// Recursive, with one open key handle per level. Entries are fetched by index, so a visitor that
// adds or deletes entries in the key being walked can make the walk skip or repeat some.
void WalkRegistry(HKEY key, const std::u16string& path, const RegistryVisitor& visitor) {
    if (visitor.key)
        visitor.key(path);
    // One buffer serves both loops at this level; the extra unit is for the terminator. Each
    // recursive call allocates its own.
    std::vector<char16_t> name(kMaxValueName + 1);
    for (DWORD index = 0;; ++index) {
        // Reset before each call, because the call replaces the capacity with the length of the
        // name it found.
        DWORD nameLength = static_cast<DWORD>(name.size());
        WalkedValue value;
        DWORD size = 0;
        // The first call learns only the size, the second fetches the data. Any error ends this
        // loop, not just the end of the list, and the walk then goes on to the subkeys.
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type, nullptr,
                          &size) != ERROR_SUCCESS)
            break;
        value.data.resize(size);
        nameLength = static_cast<DWORD>(name.size());
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type,
                          value.data.data(), &size) != ERROR_SUCCESS)
            break;
        // Trims the data to what the second call really returned.
        value.data.resize(size);
        value.name.assign(name.data(), nameLength);
        if (visitor.value)
            visitor.value(path, value);
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name.data(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            // With `path` "HKCR" and the subkey "CLSID", the child is visited as "HKCR\CLSID".
            WalkRegistry(child, path + u"\\" + std::u16string(name.data(), nameLength), visitor);
            RegCloseKey(child);
        }
    }
}

// The names come through RegEnumKeyExA, so a character outside the ANSI code page is not preserved
// in the result.
std::vector<std::string> SubkeyNames(HKEY root, const std::string& path) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        // A key name is at most 255 characters, one byte each in the ANSI code page.
        char name[512];
        // Capacity on the way in, length without terminator on the way out, so it must start
        // afresh for each name.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

}  // namespace registry
