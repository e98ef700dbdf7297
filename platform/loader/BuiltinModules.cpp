// The system libraries the platform stands in for, found by LoadLibrary by file name.
#include <strings.h>
#include <cstring>

#include "platform/loader/ModuleRecord.h"

namespace loader {

const BuiltinModule* FindBuiltinModule(const std::string& fileName) {
    static const BuiltinModule kModules[] = {
        {"oleaut32.dll", nullptr, 0},
    };
    for (const BuiltinModule& module : kModules) {
        if (strcasecmp(module.fileName, fileName.c_str()) == 0)
            return &module;
    }
    return nullptr;
}

}  // namespace loader
