// The type-library description a module carries as its TYPELIB resource: the library's
// name, id, version, locale and help string, and the interfaces and classes it declares.
// Text, one declaration a line:
//   library ANNOVEXLib {2750FBC0-...} 1.0 "Annovex 1.0 Type Library"
//   interface IAnnovexLayer {27839AC2-...}
//   coclass AnnovexManager {2750FBCE-...}
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/Types.h"

namespace typelib {

struct Declaration {
    enum Kind { Interface, CoClass } kind = Interface;
    std::string name;
    GUID id{};
};

struct Description {
    std::string name;
    GUID libraryId{};
    WORD majorVersion = 0;
    WORD minorVersion = 0;
    DWORD locale = 0;
    std::string helpString;
    std::vector<Declaration> declarations;
};

// False with a reason ("line N: ...") for anything but one library line and well-formed
// declarations with distinct ids.
bool ParseDescription(const char* text, size_t size, Description& description, std::string& reason);

}  // namespace typelib
