// Naming of the stand-in host's handles.
#include "host/HandleNames.h"

namespace host {

std::string HandleNames::Name(ULONG handle, const std::string& name) {
    // A name not seen before starts at zero in the map, so its first use stays plain; naming a
    // second handle "View" gives "View2".
    const int use = ++uses_[name];
    std::string given = use == 1 ? name : name + std::to_string(use);
    names_[handle] = given;
    return given;
}

std::string HandleNames::NameOf(ULONG handle) const {
    auto found = names_.find(handle);
    return found == names_.end() ? std::to_string(handle) : found->second;
}

}  // namespace host
