// The attribute filters' key in the current user's registry: one subkey per filter, named by
// the filter's key name, with "Filter Name", "Filter GUID", "Filter Data Size" and
// "Filter Data". Read only, and read again on every call, so a filter changed by the viewer's
// filter editor is seen at once. Each read opens and closes its keys (CRegKey) and answers
// the registry's own status.
#pragma once

#include <string>
#include <vector>

#include "hostapi/UserFilters.h"
#include "platform/base/Guid.h"
#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

namespace report {

// A subkey whose class is neither of the two is not a filter of this module.
bool IsFilterClass(const GUID& filterClass);

class FilterRegistry {
public:
    explicit FilterRegistry(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The number of filter subkeys and the longest subkey name's length plus 1.
    LONG ReadKeyInfo(ULONG& count, ULONG& longest) const;
    // The first `count` subkey names in enumeration order; stops at the first failure and
    // answers it, keeping the names read before.
    LONG ReadKeyNames(ULONG count, std::vector<std::string>& names) const;
    // "Filter GUID": exactly 16 bytes, anything else fails (ERROR_INVALID_DATA).
    LONG ReadClass(const std::string& filter, GUID& filterClass) const;
    // "Filter Data", read only when "Filter Data Size" (4 bytes) equals the stored value's size,
    // and then read whole; anything else fails and leaves `data` empty.
    LONG ReadData(const std::string& filter, std::vector<BYTE>& data) const;
    // "Filter Name" into `buffer` (null: a length query) of *length bytes; *length becomes the
    // byte length the registry reports. The text is terminated when the buffer has room.
    LONG ReadDisplayName(const std::string& filter, BYTE* buffer, ULONG* length) const;

private:
    std::string path_;
};

}  // namespace report
