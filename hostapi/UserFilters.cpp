// The filters' registry path from the environment.
#include "hostapi/UserFilters.h"

#include "platform/kernel/Environment.h"

namespace hostapi::user_filters {

// Reads the root in two calls, size then value, and falls back to the default root.
std::string FiltersPath(const char* rootVariable, const char* defaultRoot) {
    std::string root;
    const DWORD needed = GetEnvironmentVariableA(rootVariable, nullptr, 0);
    // The size includes the terminator: 0 means unset, 1 means empty.
    if (needed > 1) {
        std::string value(needed, '\0');
        const DWORD length = GetEnvironmentVariableA(rootVariable, value.data(), needed);
        // A value that grew between the calls is ignored.
        if (length > 0 && length < needed)
            root.assign(value.data(), length);
    }
    if (root.empty())
        root = defaultRoot;
    return root + "\\User Filters";
}

}  // namespace hostapi::user_filters
