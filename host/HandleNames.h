// The names of the handles the stand-in host issues, by what each holds ("FrameBroker",
// "View1", "ModuleManager"), so that its call record reads as a person reads it and a test
// writes expected lines without computing handle numbers.
#pragma once

#include <map>
#include <string>

#include "platform/base/Types.h"

namespace host {

class HandleNames {
public:
    // Names a handle; a name already given to another handle gets a number ("View2"). The
    // name given is returned.
    std::string Name(ULONG handle, const std::string& name);
    // The handle's name, else its number in decimal (0, handles the host never issued).
    std::string NameOf(ULONG handle) const;

private:
    std::map<ULONG, std::string> names_;
    std::map<std::string, int> uses_;
};

}  // namespace host
