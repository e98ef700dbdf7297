// The ANSI forms of the registry calls, over the wide ones.
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage/CodePage.h"
#include "platform/registry/Registry.h"

namespace {

// Null stays null, so "no name" and "the default value" keep their meanings.
struct WideText {
    // Converts in two passes: the first asks for the length, and since -1 makes the call count the
    // terminator, "ab" gives 3 units. When the conversion fails, `value` still holds one zero
    // unit, so get() returns an empty string and not a pointer to nothing.
    explicit WideText(LPCSTR text) : present(text != nullptr) {
        if (!text)
            return;
        int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        value.assign(static_cast<size_t>(length > 0 ? length : 1), 0);
        if (length > 0)
            MultiByteToWideChar(CP_ACP, 0, text, -1, value.data(), length);
    }
    // The pointer belongs to `value`. A temporary WideText lasts until the end of the full
    // expression, so `WideText(x).get()` may be passed straight to a call but must not be stored
    // for later use.
    LPCWSTR get() const { return present ? value.data() : nullptr; }
    bool present;
    std::vector<char16_t> value;
};

// Converts exactly `length` units and does not stop at a zero, so terminators inside or at the end
// of the range are kept and counted in the result. An empty range returns early because
// WideCharToMultiByte treats a length of 0 as an error.
std::string Ansi(const char16_t* text, size_t length) {
    if (length == 0)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr,
                                   nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), out.data(), size, nullptr,
                            nullptr);
    return out;
}

// The types whose data is characters and has to change code page. Data of the other types passes
// through byte for byte.
bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
    return RegOpenKeyExW(key, WideText(subKey).get(), options, access, result);
}

// The class name is not passed on: the wide call gets null for it.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
    return RegCreateKeyExW(key, WideText(subKey).get(), reserved, nullptr, options, access,
                           security, result, disposition);
}

// Converts `size` bytes, not the text up to a terminator, so the stored value has a terminator
// only if the caller counted one: "ab" with size 3 becomes 3 units, stored as 6 bytes. Null data
// goes to the wide call unconverted, whatever the type.
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
    if (!IsText(type) || !data)
        return RegSetValueExW(key, WideText(valueName).get(), reserved, type, data, size);
    std::string text(reinterpret_cast<const char*>(data), size);
    // The ANSI code page yields no more than one unit per byte, so this is large enough. The extra
    // unit also keeps the data pointer non-null for empty text.
    std::vector<char16_t> wide(text.size() + 1, 0);
    // MultiByteToWideChar fails on a length of 0, so empty text skips it and is written with a
    // size of 0.
    int length = text.empty()
                     ? 0
                     : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    return RegSetValueExW(key, WideText(valueName).get(), reserved, type,
                          reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(static_cast<size_t>(length) * sizeof(char16_t)));
}

// The ANSI size of a text value is known only after conversion, so the value is first read whole
// in its wide form, whatever buffer the caller gave. A stored "ab" with its terminator takes 6
// bytes there and 3 here.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD size) {
    WideText name(valueName);
    DWORD storedType = 0;
    DWORD storedSize = 0;
    LONG status = RegQueryValueExW(key, name.get(), reserved, &storedType, nullptr, &storedSize);
    if (status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = storedType;
    // Bytes need no conversion, so the wide call applies its own size rules directly to the
    // caller's buffer.
    if (!IsText(storedType))
        return RegQueryValueExW(key, name.get(), reserved, nullptr, data, size);
    // The extra unit covers an odd byte count: 5 bytes give 5 / 2 + 1 = 3 units, which is room for
    // 6. It also keeps the pointer non-null for an empty value, as a null one would make the next
    // call a mere size query.
    std::vector<char16_t> wide(storedSize / sizeof(char16_t) + 1, 0);
    DWORD wideSize = storedSize;
    status = RegQueryValueExW(key, name.get(), reserved, nullptr,
                              reinterpret_cast<BYTE*>(wide.data()), &wideSize);
    if (status != ERROR_SUCCESS)
        return status;
    // Uses the size the second call returned, not the one asked for first. An odd last byte is
    // dropped by the division.
    std::string text = Ansi(wide.data(), wideSize / sizeof(char16_t));
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (!size)
        return ERROR_SUCCESS;
    // Counts the terminator only if the value was stored with one; none is added here, so a caller
    // can't rely on the text ending in zero.
    DWORD needed = static_cast<DWORD>(text.size());
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // A buffer that is too small is left untouched: the caller gets the size to allocate and, if
    // it asked for it, the type, which was set above.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, text.data(), text.size());
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
    return RegDeleteValueW(key, WideText(valueName).get());
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    return RegDeleteKeyW(key, WideText(subKey).get());
}

// The null that WideText preserves matters most here: a null subkey empties `key` itself, so it
// must not turn into an empty string on the way.
LONG RegDeleteTreeA(HKEY key, LPCSTR subKey) {
    return RegDeleteTreeW(key, WideText(subKey).get());
}

// The name goes through a local wide buffer and is copied out only once it is known to fit. The
// caller's class buffer is ignored, and only its length is set.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR,
                   LPDWORD classLength, PFILETIME lastWrite) {
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    // Room for the longest key name, 255 characters, and its terminator. `wideLength` goes in as
    // the capacity with the terminator and comes back as the length without it.
    char16_t wide[256];
    DWORD wideLength = 256;
    LONG status =
        RegEnumKeyExW(key, index, wide, &wideLength, reserved, nullptr, nullptr, lastWrite);
    if (status != ERROR_SUCCESS)
        return status;
    if (classLength)
        *classLength = 0;
    std::string text = Ansi(wide, wideLength);
    // Equality fails too, because the terminator needs a place: a 3-character name needs a
    // capacity of 4. The length reported on failure is 3, without the terminator, so a caller that
    // retries must add one.
    if (*nameLength <= text.size()) {
        *nameLength = static_cast<DWORD>(text.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(name, text.c_str(), text.size() + 1);
    *nameLength = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// Works in two steps: the index finds the name, then the value is read by that name. `name` and
// `nameLength` are therefore required even when only the data is wanted.
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD size) {
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    // Allocated on the heap, since 16384 units take 32 KB, a lot for a stack frame.
    std::vector<char16_t> wide(16384, 0);
    DWORD wideLength = static_cast<DWORD>(wide.size());
    DWORD storedType = 0;
    LONG status = RegEnumValueW(key, index, wide.data(), &wideLength, reserved, &storedType,
                                nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    std::string text = Ansi(wide.data(), wideLength);
    // Same rule as in RegEnumKeyExA: the capacity must exceed the length by one. This return comes
    // before the data is read, so `type`, `data` and `size` stay as the caller left them.
    if (*nameLength <= text.size()) {
        *nameLength = static_cast<DWORD>(text.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(name, text.c_str(), text.size() + 1);
    *nameLength = static_cast<DWORD>(text.size());
    // The data by name, so text values convert as RegQueryValueExA converts them.
    return RegQueryValueExA(key, name, nullptr, type, data, size);
}

// `maxValueLength` stays the wide byte count. For text it is an upper bound on what
// RegQueryValueExA needs: "ab" with its terminator counts as 6 here and takes 3 there, so a buffer
// of this size is enough.
LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD reserved,
                      LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                      LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                      LPDWORD securityDescriptor, PFILETIME lastWrite) {
    // Keys have no class here; name lengths are characters, one ANSI byte each in Windows-1252.
    const LONG status =
        RegQueryInfoKeyW(key, nullptr, nullptr, reserved, subKeys, maxSubKeyLength, maxClassLength,
                         values, maxValueNameLength, maxValueLength, securityDescriptor, lastWrite);
    if (status != ERROR_SUCCESS)
        return status;
    // The empty class still needs one character for its terminator, so nothing is written when the
    // caller states a capacity of 0.
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = 0;
    if (classLength)
        *classLength = 0;
    return ERROR_SUCCESS;
}
