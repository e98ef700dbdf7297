// The earlier edition's store of drawing preferences: values of one key under the current
// user's registry, read and written by the five helpers the manager uses. Each helper opens and
// closes the key itself; a key that cannot be opened makes every read report false.
#pragma once

#include <string>

#include "platform/base/Types.h"

// The preference key under HKEY_CURRENT_USER: ZEL_REG_ROOT, or "Software\ZEL\Panorel\3.1\"
// when it is unset or empty, followed by "\MarkupAttributes" (so the built-in root gives two
// backslashes in a row; the path is used as built).
std::string RegistryPreferenceKeyPath();

class RegistryPreferenceStore {
public:
    explicit RegistryPreferenceStore(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    // Create or open the key for writing and set a REG_DWORD (4 bytes) or a REG_SZ (its length
    // counts the terminator); true when the key could be created or opened.
    bool WritePreferenceDword(LPCSTR valueName, DWORD value);
    bool WritePreferenceString(LPCSTR valueName, LPCSTR text);
    // Open the key for reading and query at most 4 bytes; the output is written only for a
    // REG_DWORD of 4 bytes (the float reader takes its 32 bits as a float). True when the value
    // exists and fits, whatever its type; a value larger than 4 bytes reads as missing.
    bool ReadPreferenceDword(LPCSTR valueName, DWORD* value);
    bool ReadPreferenceFloat(LPCSTR valueName, FLOAT* value);
    // Queries at most 255 bytes into the store's one text buffer, terminated at the length
    // read; for a REG_SZ *text points at that buffer, which the next call overwrites. True when
    // the value exists and fits; a longer one reads as missing.
    bool ReadPreferenceString(LPCSTR valueName, const char** text);

private:
    // Queries the value into `data` of `capacity` bytes: false when the key or the value is
    // missing or the value does not fit; otherwise its type and size.
    bool Query(LPCSTR valueName, BYTE* data, DWORD capacity, DWORD& type, DWORD& size);

    std::string keyPath_;
    char text_[256] = {};
};
