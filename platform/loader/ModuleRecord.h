// What a module handle points at. The record describes itself (file name, resources), so
// any copy of the platform code that is handed the handle can use it.
#pragma once

#include <string>
#include <vector>

#include "platform/loader/Module.h"
#include "platform/resources/ResourceBundle.h"

struct BuiltinExport {
    const char* name;
    FARPROC proc;
};

struct HINSTANCE__ {
    std::string fileSystemPath;  // with forward slashes
    std::string windowsPath;     // with backslashes, as GetModuleFileName gives it
    void* code = nullptr;        // the dlopen handle; null for data-only and built-in modules
    int references = 0;
    std::vector<resources::ResourceEntry> resources;
    const BuiltinExport* builtinExports = nullptr;
    size_t builtinExportCount = 0;
};

namespace loader {

// The system libraries that the platform offers itself (for example "oleaut32.dll");
// null when `fileName` (without folder, any case) is none of them.
struct BuiltinModule {
    const char* fileName;
    const BuiltinExport* exports;
    size_t exportCount;
};
const BuiltinModule* FindBuiltinModule(const std::string& fileName);

}  // namespace loader
