// The whole registry as a set of lines, for comparing what a registration wrote: one line per
// key ("HKCR\CLSID\{...}") and one per value ("HKCR\CLSID\{...}\InprocServer32 | @ = text").
#pragma once

#include <set>
#include <string>

#include "platform/registry/Registry.h"

namespace registry_dump {

inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

inline void Walk(HKEY key, const std::string& path, std::set<std::string>& lines) {
    lines.insert(path);
    for (DWORD index = 0;; ++index) {
        char16_t name[512];
        DWORD nameLength = 512;
        BYTE data[2048] = {};
        DWORD size = sizeof(data) - 2;
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) !=
            ERROR_SUCCESS)
            break;
        std::string value;
        if (type == REG_SZ)
            value = Narrow(reinterpret_cast<const char16_t*>(data));
        else
            value = "<type " + std::to_string(type) + ">";
        lines.insert(path + " | " + (nameLength ? Narrow(name) : std::string("@")) + " = " + value);
    }
    for (DWORD index = 0;; ++index) {
        char16_t name[512];
        DWORD nameLength = 512;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            Walk(child, path + "\\" + Narrow(name), lines);
            RegCloseKey(child);
        }
    }
}

inline std::set<std::string> Dump() {
    std::set<std::string> lines;
    Walk(HKEY_CLASSES_ROOT, "HKCR", lines);
    Walk(HKEY_CURRENT_USER, "HKCU", lines);
    return lines;
}

}  // namespace registry_dump
