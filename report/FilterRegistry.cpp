// Registry reads of the attribute filters through CRegKey, every key closed on every path.
#include "report/FilterRegistry.h"

#include <cstring>

#include "platform/atl/RegKey.h"

namespace report {

namespace user_filters = hostapi::user_filters;

namespace {

// Opens two levels, the filters' root and then the filter's own subkey, read-only. The root key
// closes when this returns, but the handle left in `key` stays valid, because a registry handle
// doesn't depend on its parent staying open.
LONG OpenFilter(const std::string& path, const std::string& filter, CRegKey& key) {
    CRegKey filters;
    const LONG status = filters.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    if (status != ERROR_SUCCESS)
        return status;
    return key.Open(filters, filter.c_str(), KEY_READ);
}

}  // namespace

bool IsFilterClass(const GUID& filterClass) {
    return filterClass == user_filters::kPartAttributeFilterClass ||
           filterClass == user_filters::kInstanceAttributeFilterClass;
}

// Both outputs are written only after the query succeeds, so a failed call leaves the caller's
// values alone.
LONG FilterRegistry::ReadKeyInfo(ULONG& count, ULONG& longest) const {
    CRegKey filters;
    LONG status = filters.Open(HKEY_CURRENT_USER, path_.c_str(), KEY_READ);
    if (status != ERROR_SUCCESS)
        return status;
    DWORD subKeys = 0, longestName = 0;
    status = RegQueryInfoKeyA(filters, nullptr, nullptr, nullptr, &subKeys, &longestName, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    count = subKeys;
    // The registry reports the length without the terminator, so a longest name of 11 characters
    // gives 12, the room a caller needs per name.
    longest = longestName + 1;
    return ERROR_SUCCESS;
}

LONG FilterRegistry::ReadKeyNames(ULONG count, std::vector<std::string>& names) const {
    names.clear();
    CRegKey filters;
    const LONG status = filters.Open(HKEY_CURRENT_USER, path_.c_str(), KEY_READ);
    if (status != ERROR_SUCCESS)
        return status;
    for (ULONG index = 0; index < count; ++index) {
        char name[256] = {};  // a key name holds at most 255 characters
        // Set again for each name, since EnumKey takes the buffer's size here and replaces it with
        // the name's length. Carried over from a 3-character name, it would make the next longer
        // one fail.
        DWORD length = sizeof name;
        const LONG read = filters.EnumKey(index, name, &length);
        if (read != ERROR_SUCCESS)
            return read;
        names.emplace_back(name, length);
    }
    return ERROR_SUCCESS;
}

LONG FilterRegistry::ReadClass(const std::string& filter, GUID& filterClass) const {
    CRegKey key;
    LONG status = OpenFilter(path_, filter, key);
    if (status != ERROR_SUCCESS)
        return status;
    BYTE stored[16] = {};
    DWORD size = sizeof stored;
    // A value longer than 16 bytes fails in this call; a shorter one succeeds and is caught by the
    // size check below.
    status = RegQueryValueExA(key, user_filters::kGuidValue, nullptr, nullptr, stored, &size);
    if (status != ERROR_SUCCESS)
        return status;
    if (size != sizeof stored)
        return ERROR_INVALID_DATA;
    std::memcpy(&filterClass, stored, sizeof stored);
    return ERROR_SUCCESS;
}

LONG FilterRegistry::ReadData(const std::string& filter, std::vector<BYTE>& data) const {
    data.clear();
    CRegKey key;
    LONG status = OpenFilter(path_, filter, key);
    if (status != ERROR_SUCCESS)
        return status;
    DWORD declared = 0;
    DWORD size = sizeof declared;
    status = RegQueryValueExA(key, user_filters::kDataSizeValue, nullptr, nullptr,
                              reinterpret_cast<BYTE*>(&declared), &size);
    if (status != ERROR_SUCCESS)
        return status;
    if (size != sizeof declared)
        return ERROR_INVALID_DATA;
    // The stored size is asked first, so nothing is allocated on the declared size's word.
    DWORD stored = 0;
    // With no buffer, the call only reports the size of the value.
    status = RegQueryValueExA(key, user_filters::kDataValue, nullptr, nullptr, nullptr, &stored);
    if (status != ERROR_SUCCESS)
        return status;
    if (stored != declared)
        return ERROR_INVALID_DATA;
    std::vector<BYTE> bytes(stored);
    DWORD read = stored;
    // The value may change between the two queries: one that grew no longer fits and fails here,
    // one that shrank is caught by comparing `read` with `stored`.
    status = RegQueryValueExA(key, user_filters::kDataValue, nullptr, nullptr, bytes.data(), &read);
    if (status != ERROR_SUCCESS)
        return status;
    if (read != stored)
        return ERROR_INVALID_DATA;
    // Handed over only once complete, so every earlier return leaves the vector cleared above.
    data = std::move(bytes);
    return ERROR_SUCCESS;
}

LONG FilterRegistry::ReadDisplayName(const std::string& filter, BYTE* buffer, ULONG* length) const {
    CRegKey key;
    LONG status = OpenFilter(path_, filter, key);
    if (status != ERROR_SUCCESS)
        return status;
    DWORD size = *length;
    status = RegQueryValueExA(key, user_filters::kNameValue, nullptr, nullptr, buffer, &size);
    // The caller's room must be saved before *length is overwritten with the reported size, as the
    // terminator check needs both. With room 16 and size 5, buffer[5] becomes 0; with size 16,
    // nothing is added.
    const DWORD room = *length;
    *length = size;
    if (status == ERROR_SUCCESS && buffer != nullptr && size < room)
        buffer[size] = 0;
    return status;
}

}  // namespace report
