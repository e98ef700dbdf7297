// How the stand-in host writes the arguments of a logged call: numbers in decimal, texts quoted,
// interface and class ids by name where the host knows them, pointers as "null" or "ptr" (or by
// address where asked).
#pragma once

#include <string>
#include <type_traits>

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"

namespace host {

// An 8-bit text argument, so that a char pointer is logged as its text.
struct Text {
    const char* value;
};
// A name logged as it stands, without quotes (a handle's name).
struct CallName {
    std::string name;
};
// A pointer logged by its address ("0x7ffc..."), where a test must tell pointers apart.
struct Address {
    const void* value;
};
std::string CallText(const Address& address);
// An argument as a forwarding double logs it: a pointer by its address, a number as it is.
template <class T>
auto Exact(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return Address{value};
    } else {
        return value;
    }
}

// The name an id is declared under (interfaces, service and module classes, record keys), else
// its registry form.
std::string GuidName(const GUID& guid);
// "S_OK", "E_FAIL", ... or the hexadecimal value.
std::string HResultName(HRESULT result);
// A floating-point argument in its shortest usual form ("0.25", "1").
std::string FloatText(double value);

inline std::string CallText(const Text& text) {
    return text.value == nullptr ? "null" : "\"" + std::string(text.value) + "\"";
}
inline std::string CallText(const CallName& name) {
    return name.name;
}
inline std::string CallText(const GUID& guid) {
    return GuidName(guid);
}
inline std::string CallText(const std::string& text) {
    return "\"" + text + "\"";
}
template <class T>
std::string CallText(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr ? "null" : "ptr";
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "no call text for this type");
        if constexpr (std::is_floating_point_v<T>) {
            return FloatText(static_cast<double>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<long long>(value));
        } else {
            return std::to_string(value);
        }
    }
}

inline std::string JoinCallText() {
    return {};
}
template <class First, class... Rest>
std::string JoinCallText(const First& first, const Rest&... rest) {
    std::string joined = CallText(first);
    ((joined += ", " + CallText(rest)), ...);
    return joined;
}

}  // namespace host
