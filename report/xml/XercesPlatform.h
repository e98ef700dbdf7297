// Xerces-C's platform start and end, balanced: each scope initialises the library and
// terminates it again when it ends. Xerces counts these calls, so scopes may nest and only
// the outermost end tears the library down.
#pragma once

#include <xercesc/util/PlatformUtils.hpp>

namespace report {

class XercesPlatformScope {
public:
    XercesPlatformScope() { xercesc::XMLPlatformUtils::Initialize(); }
    ~XercesPlatformScope() { xercesc::XMLPlatformUtils::Terminate(); }
    XercesPlatformScope(const XercesPlatformScope&) = delete;
    XercesPlatformScope& operator=(const XercesPlatformScope&) = delete;
};

}  // namespace report
