// Filter records in the viewer's layout, written through CRegKey.
#include "host/UserFilterEditor.h"

#include "hostapi/UserFilters.h"
#include "platform/atl/RegKey.h"
#include "platform/base/ByteWriter.h"

namespace host {

namespace {

// The length counts the terminator, which is written too: "Size" gives 5 and then 5 bytes.
void PutName(ByteWriter& out, const std::string& name) {
    out.PutU32LE(static_cast<DWORD>(name.size() + 1));
    out.PutBytes(name.c_str(), name.size() + 1);
}

// An empty criterion of the attribute's type: zero bounds, or a text of length 0.
void PutCriterion(ByteWriter& out, DWORD type) {
    // As long as the largest criterion, that of type 3; the shorter ones take a part of it.
    static const BYTE zeros[24] = {};
    switch (type) {
        case 1:
            out.PutBytes(zeros, 8);
            break;
        case 2:
            out.PutBytes(zeros, 16);
            break;
        case 3:
            out.PutBytes(zeros, 24);
            break;
        case 4:
            // Only the length is written, without a terminator, unlike the names.
            out.PutU32LE(0);
            break;
        // An unknown type adds nothing, so its record ends after the reserved bytes.
        default:
            break;
    }
}

}  // namespace

// No attribute count is written; the end of the data ends the list. A part-attribute filter with
// one text attribute "Size" takes 4 bytes of scope, 9 of name, 4 of type, 4 of flag, 6 reserved
// and 4 of criterion, 31 in all.
std::vector<BYTE> EncodeFilterData(const UserFilter& filter) {
    std::vector<BYTE> data;
    ByteWriter out(data);
    if (!filter.instanceAttributes)
        out.PutU32LE(static_cast<DWORD>(filter.scope));
    for (const FilterAttribute& attribute : filter.attributes) {
        PutName(out, attribute.name);
        if (filter.instanceAttributes) {
            out.PutU32LE(attribute.selected ? 1 : 0);
            continue;
        }
        out.PutU32LE(attribute.type);
        out.PutU32LE(attribute.selected ? 1 : 0);
        out.PutU32LE(0);  // reserved: a 32-bit and a 16-bit value
        out.PutU16LE(0);
        PutCriterion(out, attribute.type);
    }
    return data;
}

LONG WriteUserFilter(const std::string& filtersPath, const UserFilter& filter) {
    namespace names = hostapi::user_filters;
    // Both CRegKey objects close their keys when they go out of scope, on the early returns too.
    CRegKey filters;
    LONG status = filters.Create(HKEY_CURRENT_USER, filtersPath.c_str());
    if (status != ERROR_SUCCESS)
        return status;
    // The result is not looked at: on a first write there is no such subkey, and that must not
    // stop the write.
    filters.RecurseDeleteKey(filter.key.c_str());  // a filter of that key is replaced whole
    CRegKey key;
    status = key.Create(filters, filter.key.c_str());
    if (status != ERROR_SUCCESS)
        return status;
    const GUID& filterClass = filter.instanceAttributes ? names::kInstanceAttributeFilterClass
                                                        : names::kPartAttributeFilterClass;
    std::vector<BYTE> guid;
    ByteWriter(guid).PutGuid(filterClass);
    const std::vector<BYTE> data = EncodeFilterData(filter);
    const DWORD size = static_cast<DWORD>(data.size());
    // Each value is written only if the one before succeeded, and the first failure is what the
    // caller gets; values already written then stay in the key.
    status = key.SetStringValue(names::kNameValue, filter.displayName.c_str());
    if (status == ERROR_SUCCESS)
        status = RegSetValueExA(key, names::kGuidValue, 0, REG_BINARY, guid.data(),
                                static_cast<DWORD>(guid.size()));
    if (status == ERROR_SUCCESS)
        status = key.SetDWORDValue(names::kDataSizeValue, size);
    // The same size is stored as the data size value, so the two agree.
    if (status == ERROR_SUCCESS)
        status = RegSetValueExA(key, names::kDataValue, 0, REG_BINARY, data.data(), size);
    return status;
}

}  // namespace host
