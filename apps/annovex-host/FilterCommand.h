// The `filter` command of the session script: a user's attribute filter written into the
// program's hive as the viewer's own filter editor writes it, so that reports and automatic text
// have filters to show.
//   filter KEY part|instance [scope=N] [name=TEXT] ATTRIBUTE[=integer|real|date|text]...
// with '_' for each blank in TEXT and ATTRIBUTE ("Part_number" is the attribute "Part number").
#pragma once

#include <string>
#include <vector>

#include "host/UserFilterEditor.h"
#include "platform/base/Guid.h"

namespace hostapp {

inline constexpr size_t kMaxFilterAttributes = 64;

// The command's words (the first is "filter") into a filter; false with the reason otherwise.
bool ParseFilterCommand(const std::vector<std::string>& words, host::UserFilter& filter,
                        std::string& error);

// Where the viewer that looks for modules in `category` keeps its users' filters.
std::string ViewerFiltersPath(const GUID& category);

// Writes the filter under HKEY_CURRENT_USER\filtersPath; the line for the account, and the
// registry's status.
LONG PlayFilterCommand(const host::UserFilter& filter, const std::string& filtersPath,
                       std::string& line);

}  // namespace hostapp
