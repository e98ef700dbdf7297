// Where the viewer's filter editor keeps the user's attribute filters, and how it names them:
// HKEY_CURRENT_USER\<product root>\User Filters, one subkey per filter with the values below.
// The module reads them (report/) and the stand-in host's filter editor writes them (host/).
#pragma once

#include <string>

#include "platform/base/Guid.h"

namespace hostapi::user_filters {

// The filter classes: part (metadata) attributes and part-instance attributes.
inline constexpr GUID kPartAttributeFilterClass = {
    0xF7FEAACF, 0xBE71, 0x11D1, {0xA5, 0x4A, 0x00, 0x60, 0x97, 0xBD, 0xC6, 0xE1}};
inline constexpr GUID kInstanceAttributeFilterClass = {
    0xD7F6C4F4, 0x9220, 0x11D3, {0xB6, 0xF9, 0x00, 0x10, 0x5A, 0x1B, 0x06, 0x57}};

inline constexpr const char* kNameValue = "Filter Name";
inline constexpr const char* kGuidValue = "Filter GUID";
inline constexpr const char* kDataSizeValue = "Filter Data Size";
inline constexpr const char* kDataValue = "Filter Data";

// The product roots of the two viewers, and the variables that move them.
inline constexpr const char* kCurrentRootVariable = "ZEL_REG_ROOT_RETAINED";
inline constexpr const char* kCurrentDefaultRoot = "Software\\Corvane\\Panorel\\6.0\\";
inline constexpr const char* kEarlierRootVariable = "ZEL_REG_ROOT";
inline constexpr const char* kEarlierDefaultRoot = "Software\\ZEL\\Panorel\\3.1\\";

// root (the variable's value, or defaultRoot when it is unset or empty) followed by
// "\User Filters". No separator is removed: the registry reads a doubled one as one.
std::string FiltersPath(const char* rootVariable, const char* defaultRoot);

}  // namespace hostapi::user_filters
