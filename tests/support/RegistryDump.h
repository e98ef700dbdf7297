// The whole registry as a set of lines, for comparing what a registration wrote: one line per
// key ("HKCR\CLSID\{...}") and one per value ("HKCR\CLSID\{...}\InprocServer32 | @ = text");
// and one key or text value looked up for an expectation.
#pragma once

#include <set>
#include <string>

#include "platform/base/UnitText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"
#include "platform/registry/RegistryWalk.h"

namespace registry_dump {

inline std::string Narrow(const std::u16string& text) {
    return NarrowUnits(text);
}

inline std::set<std::string> Dump() {
    std::set<std::string> lines;
    registry::RegistryVisitor visitor;
    visitor.key = [&](const std::u16string& path) { lines.insert(Narrow(path)); };
    visitor.value = [&](const std::u16string& path, const registry::WalkedValue& value) {
        std::string text;
        if (value.type == REG_SZ) {
            std::u16string units(value.data.size() / 2, u'\0');
            for (size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
            text = Narrow(units.substr(0, units.find(u'\0')));
        } else {
            text = "<type " + std::to_string(value.type) + ">";
        }
        lines.insert(Narrow(path) + " | " +
                     (value.name.empty() ? std::string("@") : Narrow(value.name)) + " = " + text);
    };
    registry::WalkRegistry(HKEY_CLASSES_ROOT, u"HKCR", visitor);
    registry::WalkRegistry(HKEY_CURRENT_USER, u"HKCU", visitor);
    return lines;
}

inline bool KeyExists(HKEY root, const char16_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A value's text: "<no key>" when the key is missing, "<no value>" when it holds no such text.
inline std::u16string TextOf(HKEY root, const char16_t* path, const char16_t* name = nullptr) {
    if (!KeyExists(root, path))
        return u"<no key>";
    return registry::ReadText(root, path, name).value_or(u"<no value>");
}

}  // namespace registry_dump
