// Finding the classes that implement a component category in the registry, as the viewer finds
// its late-loadable modules: every class key under the class roots whose "Implemented
// Categories" holds the category.
#pragma once

#include <string>
#include <vector>

#include "platform/com/InterfaceId.h"

namespace hostapp {

// The viewer's category of late-loadable secondary objects, by which it finds the current
// edition's module manager; the older viewer finds the earlier edition's through its category
// of secondary objects.
inline constexpr GUID kLateLoadableCategory = GuidFromText("E230D110-5FF7-11d5-957E-00105A1AFA07");
inline constexpr GUID kSecondaryObjectCategory =
    GuidFromText("D32D6794-0E6E-11D1-8866-006097D423FB");

// The class roots looked at: "CLSID", and the product key ZEL_DEVELOPER_ENV names when set,
// the same roots activation loads servers from.
std::vector<std::string> ClassRoots();

// Class ids in registry order; keys whose names are not class ids are passed over.
std::vector<CLSID> ClassesImplementing(const GUID& category);

}  // namespace hostapp
