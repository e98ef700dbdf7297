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

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", the registry form without braces. Evaluated at compile
// time, the throw makes a malformed id a build error.
constexpr GUID GuidFromText(const char (&text)[37]) {
    GUID guid{};
    if (!guid_text::ParseBare(text, guid))
        throw std::invalid_argument("interface id is not 8-4-4-4-12 hex digits");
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
