// The earlier edition's registry preference helpers over CRegKey.
#include "edition2/RegistryPreferenceStore.h"

#include <cstring>

#include "platform/atl/RegKey.h"
#include "platform/kernel/Environment.h"

namespace {

// Builds the preference key path and moves single values between that key and the caller. The two
// writers open or create the key themselves, while the three readers go through Query, which
// brings back raw bytes with their type and size. Each reader then decides whether the type fits
// before it touches the caller's output. A true result from a reader can therefore come with an
// unchanged output, so callers set the output beforehand.
constexpr char kBuiltInRoot[] = "Software\\ZEL\\Panorel\\3.1\\";
constexpr char kPreferenceKey[] = "\\MarkupAttributes";
// Room for a registry path the environment names; a longer one counts as unset.
constexpr DWORD kRootCapacity = 1024;

}  // namespace

std::string RegistryPreferenceKeyPath() {
    char root[kRootCapacity] = {};
    const DWORD length = GetEnvironmentVariableA("ZEL_REG_ROOT", root, kRootCapacity);
    // The call returns 0 for an unset or empty variable, and the needed size with its terminator
    // when the buffer is too small. A root of 1023 characters returns 1023 and is used; one of
    // 1024 returns 1025 and the built-in root takes over.
    std::string path = length > 0 && length < kRootCapacity ? std::string(root, length)
                                                            : std::string(kBuiltInRoot);
    return path + kPreferenceKey;
}

bool RegistryPreferenceStore::WritePreferenceDword(LPCSTR valueName, DWORD value) {
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, keyPath_.c_str(), KEY_WRITE) != ERROR_SUCCESS) {
        return false;
    }
    key.SetDWORDValue(valueName, value);
    return true;
}

bool RegistryPreferenceStore::WritePreferenceString(LPCSTR valueName, LPCSTR text) {
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, keyPath_.c_str(), KEY_WRITE) != ERROR_SUCCESS) {
        return false;
    }
    key.SetStringValue(valueName, text != nullptr ? text : "");
    return true;
}

bool RegistryPreferenceStore::Query(LPCSTR valueName, BYTE* data, DWORD capacity, DWORD& type,
                                    DWORD& size) {
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, keyPath_.c_str(), KEY_READ) != ERROR_SUCCESS) {
        return false;
    }
    type = REG_NONE;
    // Goes in as the room in data and comes back as the bytes stored, so it must be reset before
    // each query.
    size = capacity;
    return RegQueryValueExA(key, valueName, nullptr, &type, data, &size) == ERROR_SUCCESS &&
           size <= capacity;
}

bool RegistryPreferenceStore::ReadPreferenceDword(LPCSTR valueName, DWORD* value) {
    BYTE data[4] = {};
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!Query(valueName, data, sizeof data, type, size)) {
        return false;
    }
    // A REG_DWORD shorter than 4 bytes is damaged: present, but nothing is taken from it.
    if (type == REG_DWORD && size == sizeof data && value != nullptr) {
        std::memcpy(value, data, sizeof data);
    }
    return true;
}

bool RegistryPreferenceStore::ReadPreferenceFloat(LPCSTR valueName, FLOAT* value) {
    DWORD bits = 0;
    bool dword = false;
    {
        BYTE data[4] = {};
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (!Query(valueName, data, sizeof data, type, size)) {
            return false;
        }
        // Bits of another type or a shorter size are still copied below, but this flag keeps them
        // from the caller.
        dword = type == REG_DWORD && size == sizeof data;
        std::memcpy(&bits, data, sizeof bits);
    }
    if (dword && value != nullptr) {
        std::memcpy(value, &bits, sizeof bits);
    }
    return true;
}

bool RegistryPreferenceStore::ReadPreferenceString(LPCSTR valueName, const char** text) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // One byte is held back for the terminator: at most 255 bytes arrive, so the write at
    // text_[size] reaches index 255 at the furthest.
    const DWORD capacity = sizeof text_ - 1;
    if (!Query(valueName, reinterpret_cast<BYTE*>(text_), capacity, type, size)) {
        return false;
    }
    // Registry strings may be stored without a terminator. When "abc" is stored with one, size is
    // 4 and this only adds a second.
    text_[size] = '\0';
    if (type == REG_SZ && text != nullptr) {
        *text = text_;
    }
    return true;
}
