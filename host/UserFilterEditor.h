// The viewer's filter editor, as far as the host program needs it: writes a user's attribute
// filter into the registry in the viewer's own layout (a subkey per filter with its display
// name, class, data size and data), so the module's reports and automatic text have filters
// to read.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace host {

struct FilterAttribute {
    std::string name;
    DWORD type = 4;  // 1 integer, 2 real, 3 date, 4 text (part-attribute filters only)
    bool selected = true;
};

struct UserFilter {
    std::string key;          // the subkey's name
    std::string displayName;  // "Filter Name"
    bool instanceAttributes = false;
    LONG scope = 0;  // how the part report gathers its parts (part-attribute filters only)
    std::vector<FilterAttribute> attributes;
};

// The "Filter Data" bytes: for a part-attribute filter the scope word and one record per
// attribute (name, type, selected flag, six reserved bytes, an empty criterion of its type);
// for an instance-attribute filter name and selected flag only.
std::vector<BYTE> EncodeFilterData(const UserFilter& filter);

// Writes the filter under HKEY_CURRENT_USER\filtersPath, replacing a filter of the same key
// (its old values go); ERROR_SUCCESS or the registry's failure.
LONG WriteUserFilter(const std::string& filtersPath, const UserFilter& filter);

}  // namespace host
