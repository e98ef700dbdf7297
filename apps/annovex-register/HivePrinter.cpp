// The registry as text: keys by path, values as @ (the default) or "name", with their type.
#include "apps/annovex-register/HivePrinter.h"

#include <string>
#include <vector>

#include "platform/base/ByteCursor.h"
#include "platform/codepage/CodePage.h"
#include "platform/registry/Registry.h"

namespace {

std::string Utf8(const std::u16string& text) {
    if (text.empty())
        return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    return out;
}

std::string ValueText(DWORD type, const std::vector<BYTE>& data) {
    char buffer[32];
    switch (type) {
        case REG_SZ: {
            std::u16string text;
            for (size_t i = 0; i + 1 < data.size(); i += 2) {
                char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
                if (c == 0)
                    break;
                text.push_back(c);
            }
            return "\"" + Utf8(text) + "\"";
        }
        case REG_DWORD:
            if (DWORD v = 0; data.size() == 4 && ByteCursor(data.data(), 4).ReadU32LE(v)) {
                std::snprintf(buffer, sizeof(buffer), "dword:%08x", static_cast<unsigned>(v));
                return buffer;
            }
            break;
        default:
            break;
    }
    std::string out = "hex(" + std::to_string(type) + "):";
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof(buffer), i ? ",%02x" : "%02x", data[i]);
        out += buffer;
    }
    return out;
}

void PrintKey(std::FILE* out, HKEY key, const std::string& path) {
    std::fprintf(out, "%s\n", path.c_str());
    for (DWORD index = 0;; ++index) {
        char16_t name[16384];
        DWORD nameLength = 16384;
        DWORD type = 0, size = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size);
        nameLength = 16384;
        RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size);
        std::string label = nameLength == 0 ? "@" : "\"" + Utf8(name) + "\"";
        std::fprintf(out, "    %s = %s\n", label.c_str(), ValueText(type, data).c_str());
    }
    for (DWORD index = 0;; ++index) {
        char16_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            PrintKey(out, child, path + "\\" + Utf8(name));
            RegCloseKey(child);
        }
    }
}

}  // namespace

void PrintRegistry(std::FILE* out) {
    PrintKey(out, HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT");
    PrintKey(out, HKEY_CURRENT_USER, "HKEY_CURRENT_USER");
}
