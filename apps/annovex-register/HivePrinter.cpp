// The registry as text: keys by path, values as @ (the default) or "name", with their type.
#include "apps/annovex-register/HivePrinter.h"

#include <string>
#include <vector>

#include "platform/base/ByteCursor.h"
#include "platform/codepage/CodePage.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryWalk.h"

namespace {

// Prints the two registry roots by handing a walker a pair of callbacks, one writing a key's path
// and one writing a value indented by four spaces. Names and string data are held as UTF-16 and
// become UTF-8 just before they are written. A value whose type or size has no form of its own is
// shown as hex bytes, so its data still appears.
std::string Utf8(const std::u16string& text) {
    if (text.empty())
        return std::string();
    // The first call only measures; the second fills a string of exactly that size. A result of
    // zero or less leaves the text empty.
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
            // Each unit is two bytes, low byte first, so 41 00 gives 'A'. An odd last byte is
            // ignored, and text ends at the first zero unit.
            for (size_t i = 0; i + 1 < data.size(); i += 2) {
                char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
                if (c == 0)
                    break;
                text.push_back(c);
            }
            return "\"" + Utf8(text) + "\"";
        }
        case REG_DWORD:
            // Only exactly four bytes print as a dword, 01 00 00 00 as dword:00000001; other sizes
            // fall through to hex.
            if (DWORD v = 0; data.size() == 4 && ByteCursor(data.data(), 4).ReadU32LE(v)) {
                std::snprintf(buffer, sizeof(buffer), "dword:%08x", static_cast<unsigned>(v));
                return buffer;
            }
            break;
        default:
            break;
    }
    // Type 3 with bytes 0a ff gives "hex(3):0a,ff"; no data leaves nothing after the colon.
    std::string out = "hex(" + std::to_string(type) + "):";
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof(buffer), i ? ",%02x" : "%02x", data[i]);
        out += buffer;
    }
    return out;
}

}  // namespace

void PrintRegistry(std::FILE* out) {
    registry::RegistryVisitor visitor;
    visitor.key = [out](const std::u16string& path) {
        std::fprintf(out, "%s\n", Utf8(path).c_str());
    };
    visitor.value = [out](const std::u16string&, const registry::WalkedValue& value) {
        std::string label = value.name.empty() ? "@" : "\"" + Utf8(value.name) + "\"";
        std::fprintf(out, "    %s = %s\n", label.c_str(),
                     ValueText(value.type, value.data).c_str());
    };
    registry::WalkRegistry(HKEY_CLASSES_ROOT, u"HKEY_CLASSES_ROOT", visitor);
    registry::WalkRegistry(HKEY_CURRENT_USER, u"HKEY_CURRENT_USER", visitor);
}
