// The resource module's file name for a module of the host installation.
#include "hostapi/ResModule.h"

#include <cstring>
#include <string>

// Builds the resource module's path from the module's own path, and copies it only once it is
// known to fit.
DWORD GetResModuleFileName(HINSTANCE module, LPSTR buffer, DWORD size) {
    char own[MAX_PATH] = {};
    if (!buffer || size == 0 || !module || GetModuleFileNameA(module, own, MAX_PATH) == 0)
        return 0;
    std::string name = own;
    size_t slash = name.find_last_of("\\/");
    size_t dot = name.find_last_of('.');
    // A dot in a folder name starts no extension: `C:\v1.2\app` becomes `C:\v1.2\app_res.dll`.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.resize(dot);
    name += "_res.dll";
    if (name.size() >= size)
        return 0;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}
