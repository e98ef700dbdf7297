// Binds each interface to its id in one place, as `__uuidof` does on Windows: asking for the id
// of an interface that was never bound fails to build instead of passing a wrong id at run time.
#pragma once

#include <stdexcept>

#include "platform/base/Guid.h"
#include "platform/com/NamedGuid.h"

// Specialised once per interface by DECLARE_INTERFACE_ID; never defined for the others.
template <typename Interface>
struct InterfaceId;

// The id of an interface: UuidOf<IUnknown>() is IID_IUnknown.
template <typename Interface>
constexpr const IID& UuidOf() {
    return InterfaceId<Interface>::value;
}

namespace guid_text {

constexpr unsigned HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return static_cast<unsigned>(ch - '0');
    }
    if (ch >= 'a' && ch <= 'f') {
        return static_cast<unsigned>(ch - 'a' + 10);
    }
    if (ch >= 'A' && ch <= 'F') {
        return static_cast<unsigned>(ch - 'A' + 10);
    }
    // Evaluated at compile time, a throw makes a malformed id a build error.
    throw std::invalid_argument("interface id holds a character that is not a hex digit");
}

constexpr DWORD HexValue(const char* text, int digits) {
    DWORD value = 0;
    for (int i = 0; i < digits; ++i) {
        value = (value << 4) | HexDigit(text[i]);
    }
    return value;
}

}  // namespace guid_text

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", the registry form without braces.
constexpr GUID GuidFromText(const char (&text)[37]) {
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        throw std::invalid_argument("interface id is not in 8-4-4-4-12 form");
    }
    GUID guid{guid_text::HexValue(text, 8),
              static_cast<WORD>(guid_text::HexValue(text + 9, 4)),
              static_cast<WORD>(guid_text::HexValue(text + 14, 4)),
              {}};
    const int byteStarts[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        guid.Data4[i] = static_cast<BYTE>(guid_text::HexValue(text + byteStarts[i], 2));
    }
    return guid;
}

// Binds Interface to its id, names the id IID_<Interface> and lists it under the interface's
// name; used at global scope, after the interface is declared.
#define DECLARE_INTERFACE_ID(Interface, text)                            \
    template <>                                                          \
    struct InterfaceId<Interface> {                                      \
        static constexpr IID value = GuidFromText(text);                 \
    };                                                                   \
    [[maybe_unused]] static const NamedGuid kNamedGuidEntry_##Interface{ \
        InterfaceId<Interface>::value, #Interface};                      \
    inline constexpr const IID& IID_##Interface = InterfaceId<Interface>::value

// Declares a named id at namespace scope: `DECLARE_NAMED_GUID(CLSID_Frame, "xxxxxxxx-...");`
// defines the constant CLSID_Frame and lists it under "CLSID_Frame".
#define DECLARE_NAMED_GUID(name, text)                                \
    [[maybe_unused]] inline constexpr GUID name = GuidFromText(text); \
    [[maybe_unused]] static const NamedGuid kNamedGuidEntry_##name {  \
        name, #name                                                   \
    }
