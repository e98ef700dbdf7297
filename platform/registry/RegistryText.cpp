// Reading a REG_SZ value as text (its size asked first, then the whole value) and writing one.
#include "platform/registry/RegistryText.h"

#include <vector>

namespace registry {

std::optional<std::u16string> ReadText(HKEY root, LPCWSTR subKey, LPCWSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::u16string> text;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        // One unit more than the value holds, so the text ends even when the value does not.
        std::vector<char16_t> units(size / sizeof(char16_t) + 1, u'\0');
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()),
                             &size) == ERROR_SUCCESS &&
            type == REG_SZ)
            text = std::u16string(units.data());
    }
    RegCloseKey(key);
    return text;
}

LONG WriteText(HKEY root, LPCWSTR subKey, LPCWSTR name, const std::u16string& text) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    return status;
}

}  // namespace registry
